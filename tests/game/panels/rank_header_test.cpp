// The rank header: its redraw from the player-data store for every stage, its subscription while
// enabled, and its UTC+8 clock on the deterministic clock.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "content/core/MenuScene.h"
#include "content/panels/ProfilePrefabs.h"
#include "engine/Engine.h"
#include "engine/runtime/WallClock.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/screens/panels/RankHeader.h"
#include "tessivane/screens/panels/RankHeaderTexts.h"
#include "tests/game/panels/ProfileFixture.h"
#include "tests/support/ShippedContent.h"

namespace {

using namespace std::chrono;
using engine::WallClock;
using tessivane::panels::RankHeader;
namespace core = tessivane::core;
namespace panels = tessivane::panels;

// Builds the rank header under a canvas and compares what it draws with the values in the
// player-data store. Some tests write the store's fields and then call Refresh or raise Changed
// themselves, because writing a field alone redraws nothing. Others disable and enable the header,
// or start with an unloaded store, to see when it listens, fetches and runs its clock. The clock
// tests set the wall clock to a fixed time and step it by frames.
const std::string kPlayerDataPath(core::protocol::kPlayerDataPath);

// Builds a time point in UTC from a date and a time of day, with the seconds left at zero unless
// given.
WallClock::TimePoint Utc(year_month_day day, hours h, minutes m, seconds s = seconds(0)) {
  return time_point_cast<milliseconds>(sys_days(day) + h + m + s);
}

class RankHeaderTest : public profile_testing::ProfileServicesTest {
 protected:
  // The canvas comes first because the header is built as a child of its transform.
  RankHeader* MakeHeader() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* object = content::panels::BuildRankHeader(canvas->transform());
    return object->GetComponent<RankHeader>();
  }
  // A missing image gives a text that matches no icon name, so the comparison fails with a
  // readable message and no null reference is followed.
  static std::string IconName(const engine::Ref<engine::Image>& image) {
    return image ? SpriteName(image->sprite()) : std::string("<no image>");
  }
};

TEST_F(RankHeaderTest, DrawsProgressBadgeAndNoticeFromTheStore) {
  RankHeader* header = MakeHeader();
  // The fixture player: 150 of 400, the special flag set, no notice.
  EXPECT_EQ(Text(header->levelProgressLabel), "150 / 400");
  EXPECT_FLOAT_EQ(header->levelBar->maxValue(), 400.0f);
  EXPECT_FLOAT_EQ(header->levelBar->value(), 150.0f);
  EXPECT_FALSE(header->levelBar->interactable());
  // The bars only display values. Besides not being interactable, the level bar's background, fill
  // and handle are kept out of pointer hits.
  EXPECT_FALSE(header->levelBar->GetComponent<engine::Image>()->raycastTarget);
  EXPECT_FALSE(header->levelBar->fillRect->GetComponent<engine::Image>()->raycastTarget);
  EXPECT_FALSE(header->levelBar->handleRect->GetComponent<engine::Image>()->raycastTarget);
  EXPECT_FALSE(header->rankBar->interactable());
  // The special flag selects the alternative badge. With flagA at 0 below, the plain one is used.
  EXPECT_EQ(header->badgeRenderer->sprite.get(), header->badgeSpriteAlt.get());
  EXPECT_FALSE(Shown(header->noticeMarker));

  store().flagA = 0;
  store().flagC = 1;
  // A target of 0 would give the bar an empty range, so its maximum becomes 1, while the label
  // still prints the 0 from the store.
  store().levelProgressTarget = 0;
  header->Refresh();
  EXPECT_EQ(header->badgeRenderer->sprite.get(), header->badgeSprite.get());
  EXPECT_TRUE(Shown(header->noticeMarker));
  EXPECT_FLOAT_EQ(header->levelBar->maxValue(), 1.0f);
  EXPECT_EQ(Text(header->levelProgressLabel), "150 / 0");
}

TEST_F(RankHeaderTest, ShowsTheRankOfEveryStage) {
  struct Case {
    const char* name;
    int stage, branch, finalStage, finalBranch, level;
    std::string_view icon, title, nextIcon, nextTitle;
    float barMin, barMax, barValue;
    std::string levelsLeft;
    bool topMarker;
  };
  const std::string top(panels::kRankTopText);
  const std::string final(panels::kRankFinalText);
  // The levels left are the top of the bar's range minus the level, while the bar's value is
  // clamped into the range. Stage two at level 5 shows this: 40 - 5 leaves 35 levels, but the bar
  // stands at its minimum of 21. From the top level on, the text changes and the marker shows. The
  // final rank has no next title and a full bar from 0 to 1, and the final flag has no effect at
  // stage one.
  const std::vector<Case> cases = {
      {"stage one, level 0", 0, 0, 0, 0, 0, core::kStatusText3, core::kStatusText3, core::kStatusText4,
       core::kStatusText4, 1, 20, 1, "20 levels to the next rank", false},
      {"stage one, level 19", 0, 0, 0, 0, 19, core::kStatusText3, core::kStatusText3, core::kStatusText4,
       core::kStatusText4, 1, 20, 19, "1 levels to the next rank", false},
      {"stage one, level 20", 0, 0, 0, 0, 20, core::kStatusText3, core::kStatusText3, core::kStatusText4,
       core::kStatusText4, 1, 20, 20, top, true},
      {"stage one, level 25", 0, 0, 0, 0, 25, core::kStatusText3, core::kStatusText3, core::kStatusText4,
       core::kStatusText4, 1, 20, 20, top, true},
      {"final flag without stage two", 0, 1, 1, 1, 3, core::kStatusText3, core::kStatusText3, core::kStatusText4,
       core::kStatusText4, 1, 20, 3, "17 levels to the next rank", false},
      {"stage two, level 5", 1, 1, 0, 0, 5, core::kStatusText4, core::kStatusText4, core::kStatusText2,
       core::kStatusText2, 21, 40, 21, "35 levels to the next rank", false},
      {"stage two, second branch", 1, 2, 0, 0, 30, core::kStatusText5, core::kStatusText5, core::kStatusText2,
       core::kStatusText2, 21, 40, 30, "10 levels to the next rank", false},
      {"stage two, level 40", 1, 1, 0, 0, 40, core::kStatusText4, core::kStatusText4, core::kStatusText2,
       core::kStatusText2, 21, 40, 40, top, true},
      {"final, first branch", 1, 1, 1, 1, 55, core::kStatusText2, core::kStatusText2, core::kStatusText2, "", 0, 1,
       1, final, false},
      {"final, second branch", 1, 1, 1, 0, 55, core::kStatusText1, core::kStatusText1, core::kStatusText1, "", 0, 1,
       1, final, false},
  };
  // One header serves all the cases, so each one also checks that nothing is left over from the
  // case before, such as the marker.
  RankHeader* header = MakeHeader();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().statusA = c.stage;
    store().statusB = c.branch;
    store().statusC = c.finalStage;
    store().statusD = c.finalBranch;
    store().level = c.level;
    header->Refresh();
    EXPECT_EQ(IconName(header->rankIcon), c.icon);
    EXPECT_EQ(Text(header->rankTitleLabel), c.title);
    EXPECT_EQ(IconName(header->nextRankIcon), c.nextIcon);
    EXPECT_EQ(Text(header->nextRankTitleLabel), c.nextTitle);
    EXPECT_FLOAT_EQ(header->rankBar->minValue(), c.barMin);
    EXPECT_FLOAT_EQ(header->rankBar->maxValue(), c.barMax);
    EXPECT_FLOAT_EQ(header->rankBar->value(), c.barValue);
    EXPECT_EQ(Text(header->levelsLeftLabel), c.levelsLeft);
    EXPECT_EQ(Shown(header->maxRankMarker), c.topMarker);
  }

  // Any other stage values leave the rank part as it was.
  store().statusA = 2;
  store().level = 3;
  header->Refresh();
  // These are the values of the last case in the table, the final rank's second branch, which are
  // still on show.
  EXPECT_EQ(Text(header->rankTitleLabel), core::kStatusText1);
  EXPECT_EQ(Text(header->levelsLeftLabel), final);
  EXPECT_FLOAT_EQ(header->rankBar->maxValue(), 1.0f);
}

TEST_F(RankHeaderTest, FollowsTheStoreOnlyWhileEnabled) {
  RankHeader* header = MakeHeader();
  store().level = 12;
  store().statusA = 0;
  // Changed is the signal that the header listens to. At stage one the top is 20, so level 12
  // leaves 8 levels.
  store().Changed.Invoke();
  EXPECT_EQ(Text(header->levelsLeftLabel), "8 levels to the next rank");

  header->SetEnabled(false);
  store().level = 15;
  store().Changed.Invoke();
  // Level 15 would leave 5, so the old 8 shows that the disabled header did not hear the signal.
  EXPECT_EQ(Text(header->levelsLeftLabel), "8 levels to the next rank");

  // Enabling again with a loaded store redraws at once.
  header->SetEnabled(true);
  EXPECT_EQ(Text(header->levelsLeftLabel), "5 levels to the next rank");
}

TEST_F(RankHeaderTest, EnabledBeforeTheStoreHasLoadedItAsksForAFetch) {
  store().isLoaded = false;
  // The list is emptied before the header is made, because being enabled is what starts the fetch
  // counted below.
  server->ClearRequests();
  RankHeader* header = MakeHeader();
  // Before the data arrives the header draws no rank and keeps its clock stopped.
  EXPECT_EQ(Text(header->levelsLeftLabel), "");
  EXPECT_FALSE(header->clockRunning);
  ASSERT_TRUE(Settle());
  // Just one request goes out. Its data gives stage two at level 7, and 40 - 7 leaves the 33
  // levels checked below.
  EXPECT_EQ(FormsTo(kPlayerDataPath).size(), 1u);
  // The fetch's Changed draws the header: the fixture player, stage two at level 7.
  EXPECT_EQ(Text(header->levelsLeftLabel), "33 levels to the next rank");
  EXPECT_TRUE(header->clockRunning);
}

TEST_F(RankHeaderTest, ClockShowsUtcPlus8AndMovesOnEverySecond) {
  // Eight hours on from 23:30 is 07:30 the next day, which here also moves the date into a new
  // month.
  WallClock::SetDeterministicNow(Utc(year(2026) / March / 31, hours(23), minutes(30)));
  RankHeader* header = MakeHeader();
  ASSERT_TRUE(header->clockRunning);
  EXPECT_EQ(Text(header->clockLabel), "1st April 2026, 07:30:00 (UTC+8)");
  player->RunSeconds(1.0);
  // One frame more, so that a tick due right at the end of the second has run before the label is
  // read.
  player->Frame();
  EXPECT_EQ(Text(header->clockLabel), "1st April 2026, 07:30:01 (UTC+8)");
  // A minute on, the label is at most a second behind the clock.
  player->RunSeconds(59.0);
  player->Frame();
  const WallClock::TimePoint local = WallClock::UtcNow() + hours(8);
  // The label changes in steps of a second and can trail the clock by one step, so the current
  // second and the one before are both accepted.
  EXPECT_TRUE(Text(header->clockLabel) == RankHeader::FormatClock(local) ||
              Text(header->clockLabel) == RankHeader::FormatClock(local - seconds(1)))
      << Text(header->clockLabel);

  // Disabled, the clock stops; enabled again, it restarts with the refresh.
  header->SetEnabled(false);
  EXPECT_FALSE(header->clockRunning);
  const std::string stopped = Text(header->clockLabel);
  player->RunSeconds(5.0);
  EXPECT_EQ(Text(header->clockLabel), stopped);
  // Another time just before enabling shows that the label is drawn again at once and does not
  // wait for a tick. 16:00 plus eight hours is midnight, so the day moves on to the 3rd.
  WallClock::SetDeterministicNow(Utc(year(2026) / April / 2, hours(16), minutes(0)));
  header->SetEnabled(true);
  EXPECT_TRUE(header->clockRunning);
  EXPECT_EQ(Text(header->clockLabel), "3rd April 2026, 00:00:00 (UTC+8)");
}

using ShippedMenuTest = testing_support::WithShippedContent<profile_testing::ProfileServicesTest>;

TEST_F(ShippedMenuTest, TheMenuSceneShowsTheHeaderWithTheShippedRankIcons) {
  engine::SceneManager::LoadScene(std::string(content::core::kMenuScene));
  // The scene is not taken as active right after the load call, so frames are run until its name
  // matches. Looking for the header earlier could search the wrong scene.
  ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == content::core::kMenuScene; }));
  auto* header = engine::FindObjectOfType<RankHeader>();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(Text(header->levelsLeftLabel), "33 levels to the next rank");
  // The five rank icons are checked one by one, since the fixture player's stage does not bring
  // all of them on screen.
  for (const auto* sprite : {header->stageOneIcon.get(), header->stageTwoIconA.get(), header->stageTwoIconB.get(),
                             header->finalIconA.get(), header->finalIconB.get()})
    EXPECT_NE(sprite, nullptr);
  EXPECT_NE(header->badgeSprite.get(), nullptr);
  EXPECT_TRUE(header->clockRunning);
}

// The last digit decides the suffix, except for 11, 12 and 13, which take "th". So 12 gives "12th"
// but 22 gives "22nd".
TEST(RankHeaderClock, OrdinalSuffixesOfTheDays) {
  const std::vector<std::pair<int, std::string_view>> cases = {
      {1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {10, "th"}, {11, "th"}, {12, "th"},
      {13, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {30, "th"}, {31, "st"},
  };
  for (const auto& [day, suffix] : cases) EXPECT_EQ(RankHeader::OrdinalSuffix(day), suffix) << day;
  // FormatClock expects a time that is already moved to UTC+8 and adds no hours itself: 09:05:07
  // goes in and comes out the same. Hours, minutes and seconds are padded to two digits.
  EXPECT_EQ(RankHeader::FormatClock(Utc(year(2027) / December / 22, hours(9), minutes(5), seconds(7))),
            "22nd December 2027, 09:05:07 (UTC+8)");
  EXPECT_EQ(RankHeader::FormatClock(Utc(year(2027) / February / 12, hours(0), minutes(0))),
            "12th February 2027, 00:00:00 (UTC+8)");
}

}  // namespace
