// The milestone reward screen: the calendar and the six slots from the player-data store, the claim
// against the sandbox, its failures, and the entrance and stamp animations on the deterministic clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/panels/RewardPanelPrefabs.h"
#include "engine/platform/LocalClock.h"
#include "sandbox/panels/RewardPanelEndpoints.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/screens/panels/MilestoneProtocol.h"
#include "tessivane/screens/panels/MilestoneRewardScreen.h"
#include "tessivane/screens/panels/MilestoneRewardTexts.h"
#include "tests/game/panels/RewardPanelsFixture.h"

using namespace engine;
using namespace tessivane::panels;
using nlohmann::json;

namespace {

const std::string kClaimPath(protocol::kMilestoneClaimPath);

// The clock is pinned around every test, because the screen depends on today's date and its
// animations would otherwise vary with the day the suite runs.
class MilestoneRewardsTest : public reward_panels_testing::RewardPanelsTest {
 protected:
  void SetUp() override {
    RewardPanelsTest::SetUp();
    // December 31 lies outside the 30-day periods most tests use, so no cell there is today's and
    // no pulse disturbs the scale checks. A test that needs another day sets the clock again
    // before it opens the screen.
    LocalClock::SetFixed(LocalDateTime{2026, 12, 31, 12, 0, 0});
  }
  void TearDown() override {
    // Releases the pinned date before the base tears down. The setting lives in LocalClock and not
    // in the fixture, so it would otherwise carry over into later tests of the same process.
    LocalClock::SetFixed(std::nullopt);
    RewardPanelsTest::TearDown();
  }
  // Writes both keys together. Other player keys are kept: the claim test sets statA in a second
  // SetPlayer call and still sees this calendar. Passing json() for the claims stores null, which
  // the screen draws as nothing claimed.
  void SetCalendar(const json& calendar, const json& claims) {
    SetPlayer({{"milestone", calendar}, {"milestoneClaims", claims}});
  }
  MilestoneRewardScreen* OpenScreen() {
    return popups.Open<MilestoneRewardScreen>(content::panels::kMilestoneRewardScreenPrefab);
  }
  // A cell without the label gives "?", so a wrong path fails as a text mismatch and not as a null
  // dereference. A label that is found must carry a RichText.
  static std::string DayText(const Ref<GameObject>& cell) {
    Transform* label = cell->transform()->Find(kMilestoneDayLabelPath);
    return label ? label->gameObject()->GetComponent<RichText>()->text() : std::string("?");
  }
  // A missing mark reads as unmarked, the same as an inactive one. The mark's own active flag is
  // read, so a hidden parent would not change the result.
  static bool Marked(const Ref<GameObject>& cell) {
    Transform* mark = cell->transform()->Find(kMilestoneDayMarkPath);
    return mark && mark->gameObject()->activeSelf();
  }
  // Per slot: 'c' claimed (stamp, no button), 'b' claimable (button), '-' neither.
  static std::string Slots(const MilestoneRewardScreen& screen) {
    std::string slots;
    // Both arrays need an entry for each of the six slots; the index is not checked here.
    for (int j = 0; j < 6; ++j) {
      const bool button = Shown(screen.claimButtons[static_cast<std::size_t>(j)]);
      const bool stamp = Shown(screen.claimedMarks[static_cast<std::size_t>(j)]);
      // A button and a stamp shown together give '?', which no expected string contains, so the
      // overlap fails the comparison. Slot 0 with a button, slot 5 with a stamp and nothing
      // between them reads "b----c".
      slots += stamp && !button ? 'c' : button && !stamp ? 'b' : !button && !stamp ? '-' : '?';
    }
    return slots;
  }
  // The texts come back in slot order, and comparing the whole vector also checks how many labels
  // there are.
  static std::vector<std::string> Thresholds(const MilestoneRewardScreen& screen) {
    std::vector<std::string> texts;
    for (const Ref<RichText>& label : screen.thresholdLabels) texts.push_back(label->text());
    return texts;
  }
};

TEST_F(MilestoneRewardsTest, TheCalendarMarksCheckedDaysAndTheSlotsFollowProgress) {
  // Repeated and out-of-range days still count towards progress (3), but only day 3 is marked.
  SetCalendar({{"title", "Frost"}, {"countA", 4}, {"countB", 30}, {"entries", {3, 3, 40}}}, {0, 2, 0, 0, 0, 1});
  MilestoneRewardScreen* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->periodLabel->text(), "Frost - period 4");
  ASSERT_EQ(screen->spawnedCells.size(), 30u);
  // Days count from 1 and cells from 0, so day 30 is spawnedCells[29] and takes
  // dayCellPositions[29].
  for (int day = 1; day <= 30; ++day) {
    const Ref<GameObject>& cell = screen->spawnedCells[static_cast<std::size_t>(day - 1)];
    EXPECT_EQ(DayText(cell), std::to_string(day));
    EXPECT_EQ(Marked(cell), day == 3) << day;
    EXPECT_EQ(cell->GetComponent<RectTransform>()->anchoredPosition(),
              screen->dayCellPositions[static_cast<std::size_t>(day - 1)]);
  }
  // The last threshold is the period's length: 30 here, from countB, and 0 in the empty-period
  // test.
  EXPECT_EQ(Thresholds(*screen), (std::vector<std::string>{"3", "7", "14", "21", "25", "30"}));
  // Slot 0 is claimable at exactly its threshold; a claim value of 2 is not a claim.
  EXPECT_EQ(Slots(*screen), "b----c");

  // Built again: the old cells go, a day beyond the positions keeps the prefab's place.
  SetCalendar({{"title", "Frost"}, {"countA", 4}, {"countB", 31}, {"entries", {31}}}, json());
  // Day 31 has index 30, which 30 positions (0 to 29) do not cover.
  screen->dayCellPositions.resize(30);
  // Copies the refs before the rebuild replaces the list; a ref to a destroyed object then tests
  // false.
  std::vector<Ref<GameObject>> old = screen->spawnedCells;
  screen->BuildCalendar();
  // A frame passes before the old refs are read, so cells whose removal waits for the end of the
  // frame count as gone too.
  player->Frame();
  for (const Ref<GameObject>& cell : old) EXPECT_FALSE(cell);
  ASSERT_EQ(screen->spawnedCells.size(), 31u);
  EXPECT_EQ(screen->spawnedCells[30]->GetComponent<RectTransform>()->anchoredPosition(), Vector2(0, 0));
  EXPECT_TRUE(Marked(screen->spawnedCells[30]));
}

// Null entries give a progress of 0. With countB 0 the last threshold is 0 as well, and reaching a
// threshold exactly is enough, so slot 5 becomes claimable while the other five stay unmet.
TEST_F(MilestoneRewardsTest, AnEmptyPeriodUnlocksTheLastSlotAndNoCalendarDrawsNoCells) {
  SetCalendar({{"title", "Void"}, {"countA", 1}, {"countB", 0}, {"entries", nullptr}}, json());
  MilestoneRewardScreen* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->spawnedCells.empty());
  EXPECT_EQ(Thresholds(*screen).back(), "0");
  EXPECT_EQ(Slots(*screen), "-----b");

  // Emptied so that the error found below can come only from the rebuild without a calendar.
  log.Clear();
  SetPlayer({{"milestone", nullptr}});
  screen->BuildCalendar();
  EXPECT_TRUE(screen->spawnedCells.empty());
  EXPECT_TRUE(log.Contains(LogType::Error, kMilestoneNoCalendarText));
  // The heading still carries the previous calendar's text: without a calendar the rebuild removes
  // the cells and logs, but leaves the label as it was.
  EXPECT_EQ(screen->periodLabel->text(), "Void - period 1");
}

TEST_F(MilestoneRewardsTest, OnlyTodaysCellPulses) {
  struct Case {
    int today;
    // No day equals -1, so in that case the loop expects every cell at rest.
    int pulsing;  // -1: none
  };
  for (const Case& c : {Case{5, 5}, Case{31, -1}}) {
    SCOPED_TRACE(c.today);
    // The date is set before the screen opens, so the cells are built under the day being tested.
    // Day 31 has no cell in a 30-day period, hence no pulse at all.
    LocalClock::SetFixed(LocalDateTime{2026, 12, c.today, 9, 0, 0});
    SetCalendar({{"title", "Frost"}, {"countA", 4}, {"countB", 30}, {"entries", {1}}}, json());
    MilestoneRewardScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    RunSeconds(1.0f);  // every cell has appeared; the pulse is past its first rise
    RunSeconds(0.2f);
    for (int day = 1; day <= 30; ++day) {
      const float scale = screen->spawnedCells[static_cast<std::size_t>(day - 1)]->transform()->localScale().x;
      if (day == c.pulsing) {
        // The pulse is caught in motion, so a range is checked: above 1.001 shows that it moves,
        // and 1.05 is its ceiling. The other cells must be back at exactly 1 after their
        // appearance.
        EXPECT_GT(scale, 1.001f);
        EXPECT_LE(scale, 1.05f);
      } else {
        EXPECT_FLOAT_EQ(scale, 1.0f) << day;
      }
    }
  }
}

TEST_F(MilestoneRewardsTest, TheEntranceFadesInAndStampsSettle) {
  // Claim value 1 stamps slot 0 although a single entry is below its threshold of 3: the stamp
  // follows the claim, not the progress.
  SetCalendar({{"title", "Frost"}, {"countA", 4}, {"countB", 30}, {"entries", {2}}}, {1, 0, 0, 0, 0, 0});
  MilestoneRewardScreen* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  // Read straight after opening, with no time run, so these are the starting values of the
  // entrance. The bounds leave some room above the exact start.
  EXPECT_LT(screen->canvasGroup->alpha, 0.2f);
  EXPECT_LT(screen->transform()->localScale().x, 0.96f);
  EXPECT_LT(screen->claimedMarks[0]->transform()->localScale().x, 0.5f);
  RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(screen->canvasGroup->alpha, 1.0f);
  EXPECT_FLOAT_EQ(screen->transform()->localScale().x, 1.0f);
  EXPECT_EQ(screen->claimedMarks[0]->transform()->localScale(), Vector3(1, 1, 1));
  // Day 2's mark stamps in after its cell's delay.
  EXPECT_EQ(screen->spawnedCells[1]->transform()->Find(kMilestoneDayMarkPath)->localScale(), Vector3(1, 1, 1));
}

TEST_F(MilestoneRewardsTest, AClaimIsSentRefreshedAndRedrawn) {
  SetCalendar({{"title", "Frost"}, {"countA", 4}, {"countB", 30}, {"entries", {1, 2, 3, 4, 5, 6, 7}}},
              {0, 0, 0, 0, 0, 0});
  // A known starting balance makes the reward visible: 10 before the claim and 110 after it, so
  // slot 1 pays 100.
  SetPlayer({{"statA", 10}});
  MilestoneRewardScreen* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  // Seven entries reach the thresholds 3 and 7, so the first two slots are open.
  EXPECT_EQ(Slots(*screen), "bb----");
  screen->claimButtons[1]->onClick.Invoke();
  EXPECT_TRUE(Loading());
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Loading());
  const auto forms = FormsTo(kClaimPath);
  ASSERT_EQ(forms.size(), 1u);
  ASSERT_EQ(forms[0].size(), 2u);
  EXPECT_EQ(forms[0][0].second, testing_support::kFixtureSession);
  // The slot is sent as its zero-based index: the second button sends "1", which sets index 1 of
  // the claims.
  EXPECT_EQ(forms[0][1], (std::pair<std::string, std::string>(protocol::kMilestoneSlotField, "1")));
  // This is the sandbox's own record, so it proves the claim was stored there; the slots checked
  // afterwards prove that the screen drew the refreshed data.
  const json record = ServerPlayer();
  EXPECT_EQ(record["milestoneClaims"], json({0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(record["statA"], 110);
  EXPECT_EQ(Slots(*screen), "bc----");
  // The store was refreshed, then the second store, in that order, after the claim.
  const std::vector<std::string> paths = Paths();
  const auto claim = std::find(paths.begin(), paths.end(), kClaimPath);
  ASSERT_NE(claim, paths.end());
  // The distance counts the claim itself: 1 claim, 1 player-data request and 2 for the second
  // store make 4. A further request after them would fail here as well.
  EXPECT_EQ(paths.end() - claim, 1 + 1 + 2) << "player data, then the second store's two requests";
}

TEST_F(MilestoneRewardsTest, FailedClaimsChangeNothingAndTheServerRefusesLockedSlots) {
  // Three different days inside the period satisfy slot 0 on the server too. A claim that got past
  // the scripted replies would therefore be stored, and the record check at the end would catch
  // it.
  SetCalendar({{"title", "Frost"}, {"countA", 4}, {"countB", 30}, {"entries", {1, 2, 3}}}, {0, 0, 0, 0, 0, 0});
  MilestoneRewardScreen* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  for (const char* reply : {R"({"success":false})", "not a reply", "null"}) {
    SCOPED_TRACE(reply);
    ScriptReply(kClaimPath, reply);
    screen->claimButtons[0]->onClick.Invoke();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Loading());
    EXPECT_EQ(Slots(*screen), "b-----");
  }
  // The final 1 limits the 503 to a single request, so the claim for slot 4 below is answered by
  // the route itself.
  server->Script("POST", kClaimPath, sandbox::ScriptedReply::Respond(sandbox::Reply::Status(503)), 1);
  screen->claimButtons[0]->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Loading());
  // The hidden slot 4 button still carries its listener; the server refuses the locked slot.
  screen->claimButtons[4]->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ServerPlayer()["milestoneClaims"], json({0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Slots(*screen), "b-----");
  // Three scripted replies, one 503 and the locked slot make 5 requests: a failed claim is sent
  // once and not repeated.
  EXPECT_EQ(FormsTo(kClaimPath).size(), 5u);
}

// The two counts differ by design of the data: the client takes the list's length, 3, while the
// server drops the repeated 3 and the 40 beyond day 30. That leaves 1 day against a threshold of
// 3, so the claim is refused.
TEST_F(MilestoneRewardsTest, TheServerCountsEachDayOnceAndOnlyWithinThePeriod) {
  SetCalendar({{"title", "Frost"}, {"countA", 4}, {"countB", 30}, {"entries", {3, 3, 40}}}, json());
  MilestoneRewardScreen* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Slots(*screen), "b-----");  // the client counts three entries
  screen->claimButtons[0]->onClick.Invoke();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Slots(*screen), "b-----");  // the server counts one day
  // The claims were set as null and are read back as six zeros; the refused claim leaves no 1 at
  // index 0.
  EXPECT_EQ(ServerPlayer()["milestoneClaims"], json({0, 0, 0, 0, 0, 0}));
}

}  // namespace
