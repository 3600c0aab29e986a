// The prize wheel: the spin target and marker rules, the panel against the sandbox's seeded draw, the
// reveal on the deterministic clock, and the failures of the spin request.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/panels/RewardPanelPrefabs.h"
#include "engine/math/ColorUtility.h"
#include "sandbox/panels/RewardPanelEndpoints.h"
#include "tessivane/screens/panels/PrizeWheelPanel.h"
#include "tessivane/screens/panels/PrizeWheelProtocol.h"
#include "tessivane/screens/panels/PrizeWheelTexts.h"
#include "tests/game/panels/RewardPanelsFixture.h"

using namespace engine;
using namespace tessivane::panels;
using nlohmann::json;

namespace {

// Checks the prize wheel from its plain rules up to whole spins. The rule tests call the target
// and marker functions directly. The panel tests press the spin button or call OnSpinClicked, let
// the server answer from a scripted reply or its own draw, and step the deterministic clock until
// the wheel stops and the result shows. The busy flag spans a spin and blocks a second one, and
// the store's refreshed count then decides whether the button comes back on.
const std::string kSpinPath(protocol::kWheelSpinPath);

// The wheel's angle in [0, 360).
float WheelAngle(const PrizeWheelPanel& panel) {
  // fmod keeps the sign of its input, so a negative angle needs one more turn: -30 becomes 330.
  float z = std::fmod(panel.wheel->localEulerAngles().z, 360.0f);
  return z < 0 ? z + 360.0f : z;
}

// Turns a colour text into a Color that can be compared with a label's colour, and fails the test
// if the text does not parse.
Color Html(std::string_view text) {
  Color colour;
  EXPECT_TRUE(ColorUtility::TryParseHtmlString(text, colour));
  return colour;
}

// With 10 segments each one spans 36 degrees. The target is the start angle, plus the way forward
// to the segment, plus whole turns, of which there are at least 7 even when the reply asks for
// fewer.
TEST(PrizeWheelRules, TheSpinTargetMakesAtLeastTheLeastTurnsAndStopsOnTheSegment) {
  struct Case {
    float start;
    int index;
    int turns;
    float target;
  };
  // In the second case the segment is at 36 degrees and the wheel at 300, so the way forward is
  // 96. With 7 turns that gives 300 + 96 + 2520 = 2916, which is 36 degrees past a whole number of
  // turns.
  for (const Case& c : {
           Case{0, 3, 2, 2628},                  // 7 turns + 108
           Case{300, 1, 2, 300 + 96 + 7 * 360},  // d = 36 - 300 + 360
           Case{0, 3, 12, 12 * 360 + 108},
           Case{108, 3, 0, 108 + 7 * 360},  // already there: whole turns only
           Case{0, 0, 7, 2520},
       }) {
    const float target = WheelSpinTarget(c.start, 10, c.index, c.turns, 7);
    EXPECT_FLOAT_EQ(target, c.target) << c.start << " " << c.index << " " << c.turns;
    // Whatever the start and the number of turns, the resting angle depends on the segment index
    // alone.
    EXPECT_NEAR(std::fmod(target, 360.0f), std::fmod(36.0f * static_cast<float>(c.index), 360.0f), 1e-3f);
  }
}

// The index is 6 minus the progress: 1 gives 5 and 6 gives 0. Progress above 6 stays at 0, and
// zero or less gives -1, which means no marker.
TEST(PrizeWheelRules, MarkersCountDownFromTheSixthAndClampAtTheFirst) {
  for (auto [progress, index] : {std::pair{1, 5}, {2, 4}, {6, 0}, {9, 0}, {0, -1}, {-2, -1}})
    EXPECT_EQ(WheelMarkerIndex(progress), index) << progress;
  EXPECT_EQ(WheelSpinsText(3), "Spins left: 3");
}

class PrizeWheelTest : public reward_panels_testing::RewardPanelsTest {
 protected:
  PrizeWheelPanel* OpenWheel() { return popups.Open<PrizeWheelPanel>(content::panels::kPrizeWheelPanelPrefab); }
  // Returns the index of the lit marker, or -1 when none is lit. It walks the whole list instead
  // of stopping at the first hit, so that a second lit marker is reported.
  static int LitMarker(const PrizeWheelPanel& panel) {
    int lit = -1;
    for (std::size_t i = 0; i < panel.markers.size(); ++i) {
      if (Shown(panel.markers[i])) {
        EXPECT_EQ(lit, -1) << "two markers lit";
        lit = static_cast<int>(i);
      }
    }
    return lit;
  }
};

TEST_F(PrizeWheelTest, OpensWithTheStoresSpinsAndProgress) {
  struct Case {
    int spins;
    int progress;
    bool live;
    int marker;
  };
  // The button follows the spins and the marker follows the progress, each on its own: with 0
  // spins and progress 6 the button is off while marker 0 is lit.
  for (const Case& c : {Case{2, 2, true, 4}, Case{0, 6, false, 0}, Case{5, 0, true, -1}}) {
    SCOPED_TRACE(c.spins);
    SetPlayer({{"numberE", c.spins}, {"stageNumber", c.progress}});
    PrizeWheelPanel* panel = OpenWheel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->spinsLabel->text(), "Spins left: " + std::to_string(c.spins));
    EXPECT_EQ(panel->spinButton->IsInteractable(), c.live);
    EXPECT_EQ(LitMarker(*panel), c.marker);
    EXPECT_FALSE(Shown(panel->resultPanel));
    EXPECT_FALSE(Shown(panel->revealEffect));
  }
  EXPECT_TRUE(server->RequestsTo(kSpinPath).empty());
}

TEST_F(PrizeWheelTest, ASpinTurnsOntoTheServersSegmentThenRevealsAndRefreshes) {
  SetPlayer({{"numberE", 1}});
  PrizeWheelPanel* panel = OpenWheel();
  ASSERT_NE(panel, nullptr);
  // The values are picked to tell the rules apart: 2 turns is below the least of 7, the count of
  // -3 must not be shown as it is, and the 9 in extra must not replace the 40, because the prize
  // is gems.
  ScriptReply(kSpinPath, R"({"success":true,"segmentIndex":3,"turns":2,"prizeKind":"gems","prizeAmount":40,)"
                         R"("spinsLeft":-3,"extra":{"first":0,"second":9}})");
  panel->spinButton->onClick.Invoke();
  EXPECT_TRUE(panel->busy);
  EXPECT_FALSE(panel->spinButton->IsInteractable());
  panel->spinButton->onClick.Invoke();  // a second press while busy sends nothing

  ASSERT_TRUE(RunUntil([&] { return Shown(panel->resultPanel); }));
  ASSERT_EQ(server->RequestsTo(kSpinPath).size(), 1u);
  // The form carries the session and nothing else, so the client has no say in the segment or the
  // prize.
  const sandbox::Fields form = server->RequestsTo(kSpinPath)[0].form;
  ASSERT_EQ(form.size(), 1u);
  EXPECT_EQ(form[0].second, testing_support::kFixtureSession);
  // 7 turns at least, stopping on segment 3 (108 degrees).
  EXPECT_NEAR(WheelAngle(*panel), 108.0f, 0.05f);
  // The reply's negative count shows as 0 until the store has answered.
  EXPECT_EQ(panel->spinsLabel->text(), "Spins left: 0");
  EXPECT_TRUE(Shown(panel->revealEffect));
  EXPECT_FALSE(Shown(panel->firstKindIcon));
  EXPECT_TRUE(Shown(panel->secondKindIcon));
  EXPECT_FALSE(Shown(panel->thirdKindIcon));
  EXPECT_EQ(panel->prizeAmountLabel->text(), "40");
  EXPECT_EQ(panel->prizeAmountLabel->color(), Html(kWheelSecondPrizeColour));

  ASSERT_TRUE(Settle());
  // The store was not changed by the scripted reply: it still holds the one spin.
  EXPECT_EQ(panel->spinsLabel->text(), "Spins left: 1");
  EXPECT_TRUE(panel->spinButton->IsInteractable());
  EXPECT_FALSE(panel->busy);

  // The effect and the result run on separate times: the effect is gone while the result stays up
  // for a few seconds more, then gives way to the object that follows it.
  RunSeconds(0.45f);
  EXPECT_FALSE(Shown(panel->revealEffect));
  EXPECT_TRUE(Shown(panel->resultPanel));
  EXPECT_FALSE(Shown(panel->afterResultObject));
  RunSeconds(3.0f);
  EXPECT_FALSE(Shown(panel->resultPanel));
  EXPECT_TRUE(Shown(panel->afterResultObject));
  EXPECT_FALSE(panel->resultRoutine);
}

TEST_F(PrizeWheelTest, TheSpinTakesItsDurationOnTheClock) {
  SetPlayer({{"numberE", 1}});
  PrizeWheelPanel* panel = OpenWheel();
  ASSERT_NE(panel, nullptr);
  ScriptReply(kSpinPath, R"({"success":true,"segmentIndex":5,"turns":0,"prizeKind":"coins","prizeAmount":1,)"
                         R"("spinsLeft":0,"extra":{"first":0,"second":0}})");
  panel->spinButton->onClick.Invoke();
  // Wait for the reply before counting frames, because the time it takes over the loopback
  // connection varies.
  ASSERT_TRUE(RunUntil([] { return WebRequest::InFlightCount() == 0; }));
  // Four seconds at 60 frames a second, give or take the frames the reply took to arrive.
  int frames = 0;
  // The limit of 400 frames ends the loop if the result never shows. Four seconds are 240 frames,
  // and the checks below allow 238 to 244.
  while (!Shown(panel->resultPanel) && frames < 400) {
    player->Frame();
    ++frames;
  }
  EXPECT_GE(frames, 238);
  EXPECT_LE(frames, 244);
  // Segment 5 rests at 5 * 36 = 180 degrees.
  EXPECT_NEAR(WheelAngle(*panel), 180.0f, 0.05f);
}

// The same reply is used for each kind, with 40 as the prize amount and 9 as the second extra
// value. Tickets show the 9 and the others the 40. Kinds are matched with their case, so "Coins"
// counts as unknown.
TEST_F(PrizeWheelTest, TicketsShowTheExtraAmountAndAnUnknownKindIsWhiteWithoutIcon) {
  struct Case {
    std::string kind;
    std::string amount;
    bool first, second, third;
    Color colour;
  };
  for (const Case& c : {
           Case{"ticket", "9", false, false, true, Html(kWheelThirdPrizeColour)},
           Case{"coins", "40", true, false, false, Html(kWheelFirstPrizeColour)},
           Case{"Coins", "40", false, false, false, Color(1, 1, 1, 1)},
       }) {
    SCOPED_TRACE(c.kind);
    SetPlayer({{"numberE", 3}});
    PrizeWheelPanel* panel = OpenWheel();
    ASSERT_NE(panel, nullptr);
    ScriptReply(kSpinPath, R"({"success":true,"segmentIndex":1,"turns":7,"prizeKind":")" + c.kind +
                               R"(","prizeAmount":40,"spinsLeft":2,"extra":{"first":0,"second":9}})");
    panel->spinButton->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return Shown(panel->resultPanel); }));
    EXPECT_EQ(panel->prizeAmountLabel->text(), c.amount);
    EXPECT_EQ(Shown(panel->firstKindIcon), c.first);
    EXPECT_EQ(Shown(panel->secondKindIcon), c.second);
    EXPECT_EQ(Shown(panel->thirdKindIcon), c.third);
    EXPECT_EQ(panel->prizeAmountLabel->color(), c.colour);
    // Let the refresh after the spin finish, so that it does not run into the next case.
    ASSERT_TRUE(Settle());
  }
}

TEST_F(PrizeWheelTest, TheSandboxDrawIsPaidOnceAndTheLastSpinTurnsTheButtonOff) {
  // The balances and the ticket list start empty, so what the record holds at the end is exactly
  // what the two spins paid.
  SetPlayer({{"numberE", 2}, {"statA", 0}, {"statB", 0}, {"categoryList5", json::array()}});
  PrizeWheelPanel* panel = OpenWheel();
  ASSERT_NE(panel, nullptr);
  const json segments = (*server->Document(sandbox::kWheelDocument))["segments"];
  int coins = 0, gems = 0, tickets = 0;
  for (int spin = 1; spin <= 2; ++spin) {
    SCOPED_TRACE(spin);
    panel->spinButton->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return !panel->busy; }));
    // The wheel stopped on a segment; the prize shown is that segment's on the server.
    const int index = static_cast<int>(std::lround(WheelAngle(*panel) / 36.0f)) % 10;
    const json& segment = segments[static_cast<std::size_t>(index)];
    const std::string kind = segment["kind"];
    const int amount = segment["amount"];
    EXPECT_EQ(panel->prizeAmountLabel->text(), std::to_string(amount));
    (kind == "coins" ? coins : kind == "gems" ? gems : tickets) += amount;
  }
  const json record = ServerPlayer();
  EXPECT_EQ(record["numberE"], 0);
  EXPECT_EQ(record["statA"], coins);
  EXPECT_EQ(record["statB"], gems);
  // Without a ticket prize the list stays empty and has no first entry to read.
  if (tickets > 0) {
    EXPECT_EQ(record["categoryList5"][0]["amount"], tickets);
  }
  EXPECT_EQ(panel->spinsLabel->text(), "Spins left: 0");
  EXPECT_FALSE(panel->spinButton->IsInteractable());
  EXPECT_FALSE(panel->busy);
  // A direct call gets past the button that is off, so it is the method itself that must refuse.
  // The request count stays at the 2 spins already made.
  panel->OnSpinClicked();
  EXPECT_EQ(server->RequestsTo(kSpinPath).size(), 2u);
}

TEST_F(PrizeWheelTest, TheSandboxDrawReplaysFromTheSameSeedAndCount) {
  // A copy taken before any spin. Putting it back at the start of each round also resets the count
  // of draws, and that count together with the seed fixes the results.
  const json fresh = *server->Document(sandbox::kWheelDocument);
  PrizeWheelPanel* panel = nullptr;
  std::vector<int> drawn;
  for (int round = 0; round < 2; ++round) {
    server->SetDocument(sandbox::kWheelDocument, fresh);
    SetPlayer({{"numberE", 3}});
    panel = OpenWheel();
    ASSERT_NE(panel, nullptr);
    for (int spin = 0; spin < 3; ++spin) {
      panel->OnSpinClicked();
      ASSERT_TRUE(RunUntil([&] { return !panel->busy; }));
      drawn.push_back(static_cast<int>(std::lround(WheelAngle(*panel) / 36.0f)) % 10);
    }
    // The document counts draws by player. It reads 3 in both rounds, which shows that the second
    // did not carry on from the first.
    EXPECT_EQ((*server->Document(sandbox::kWheelDocument))["draws"]["1001"], 3);
  }
  // The first three segments are from round one and the last three from round two, and they must
  // agree in order.
  EXPECT_EQ(std::vector<int>(drawn.begin(), drawn.begin() + 3), std::vector<int>(drawn.begin() + 3, drawn.end()));
}

TEST_F(PrizeWheelTest, TheSandboxRefusesASpinWithoutSpinsAndAnUnknownSession) {
  SetPlayer({{"numberE", 0}});
  PrizeWheelPanel* panel = OpenWheel();
  ASSERT_NE(panel, nullptr);
  // Lets the request go out although the record has 0 spins.
  panel->spinsLeft = 1;  // as if the store were stale: the server still decides
  panel->OnSpinClicked();
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(panel->busy);
  EXPECT_TRUE(panel->spinButton->IsInteractable());
  EXPECT_FALSE(Shown(panel->resultPanel));
  EXPECT_EQ(ServerPlayer()["numberE"], 0);

  SignIn("no-such-session");
  panel->OnSpinClicked();
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(panel->busy);
  EXPECT_FALSE(Shown(panel->resultPanel));
}

// The order of the replies matters. The refusal, the null record and the status 500 each clear the
// busy flag, so the next spin can start. The unreadable reply leaves it set, so it has to come
// last.
TEST_F(PrizeWheelTest, FailedSpinsTurnTheButtonBackOnButAnUnreadableReplyLeavesItOff) {
  SetPlayer({{"numberE", 2}});
  PrizeWheelPanel* panel = OpenWheel();
  ASSERT_NE(panel, nullptr);
  // Kept to show at the end that none of the four failures moved the wheel.
  const float angle = WheelAngle(*panel);
  for (const char* reply : {R"({"success":false})", "null"}) {
    SCOPED_TRACE(reply);
    ScriptReply(kSpinPath, reply);
    panel->OnSpinClicked();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(panel->busy);
    EXPECT_TRUE(panel->spinButton->IsInteractable());
  }
  server->Script("POST", kSpinPath, sandbox::ScriptedReply::Respond(sandbox::Reply::Status(500)), 1);
  panel->OnSpinClicked();
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(panel->busy);
  EXPECT_TRUE(panel->spinButton->IsInteractable());

  ScriptReply(kSpinPath, "<html>busy</html>");
  panel->OnSpinClicked();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(panel->busy);
  EXPECT_FALSE(panel->spinButton->IsInteractable());
  EXPECT_FALSE(Shown(panel->resultPanel));
  EXPECT_FLOAT_EQ(WheelAngle(*panel), angle);
  EXPECT_EQ(ServerPlayer()["numberE"], 2);
}

}  // namespace
