// The points exchange panel: its labels, selection and question, and the exchange request against
// the sandbox's exchange route.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/panels/PlayerActionPanels.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/screens/lists/AffiliationTexts.h"
#include "tessivane/screens/panels/Constants.h"
#include "tessivane/screens/panels/PointsExchangePanel.h"
#include "tessivane/screens/panels/PointsExchangeProtocol.h"
#include "tests/game/panels/PlayerActionFixture.h"

using namespace engine;
using namespace tessivane::panels;
using nlohmann::json;
using player_action_testing::kSession;

namespace {

// Drives the points exchange panel through its buttons and its public methods, then reads back its
// labels, its highlights and the requests that reached the sandbox server. An option press sets
// the selection, the ask button opens the confirm box with a question, and the yes button posts
// the session and the option index. A success brings fresh store data, closes the box and clears
// the selection, while a failure reuses the box to show its text. The tests share the fixture's
// signed-in player, who starts with 18 points and 35 gems unless SetPlayer changes it.
const std::string kExchangePath(protocol::kExchangePath);

// Indexes 0 to 4 match the five option buttons. An index on either side of that range still gives
// the sentence, but with both amounts empty.
TEST(ExchangeQuestion, EachIndexNamesItsTwoTextsAndOthersNone) {
  EXPECT_EQ(PointsExchangePanel::Question(0), "Exchange 100 affiliation points for 100 gems?");
  EXPECT_EQ(PointsExchangePanel::Question(1), "Exchange 200 affiliation points for 220 gems?");
  EXPECT_EQ(PointsExchangePanel::Question(4), "Exchange 2000 affiliation points for 2500 gems?");
  // The two spaces in a row are right: the amount between them is empty text, not a zero.
  EXPECT_EQ(PointsExchangePanel::Question(5), "Exchange  affiliation points for  gems?");
  EXPECT_EQ(PointsExchangePanel::Question(-1), "Exchange  affiliation points for  gems?");
}

class PointsExchangePanelTest : public player_action_testing::PlayerActionPanelTest {
 protected:
  PointsExchangePanel* OpenPanel() {
    return popups.Open<PointsExchangePanel>(content::panels::kPointsExchangePanelPrefab);
  }
  // Gives one flag for each highlight, in button order, so a single comparison shows both that the
  // right one is lit and that the others are dark.
  static std::vector<bool> Highlights(const PointsExchangePanel& panel) {
    std::vector<bool> shown;
    for (const Ref<GameObject>& highlight : panel.optionHighlights) shown.push_back(Shown(highlight));
    return shown;
  }
  // Takes the whole path of a player: choose, ask, confirm. The box must be up before yes is
  // pressed. A failed ASSERT here leaves this helper only, and the calling test goes on.
  void Exchange(PointsExchangePanel* panel, int index) {
    panel->optionButtons[static_cast<std::size_t>(index)]->onClick.Invoke();
    panel->askButton->onClick.Invoke();
    ASSERT_TRUE(Shown(panel->confirmBox));
    panel->confirmYesButton->onClick.Invoke();
  }
};

TEST_F(PointsExchangePanelTest, ShowsTheBalancesUnselectedAndAsksOnlyWithASelection) {
  PointsExchangePanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->pointsLabel->text(), "18 points");
  EXPECT_EQ(panel->balanceLabel->text(), "35 gems");
  EXPECT_TRUE(log.Contains(LogType::Log, "Points exchange shows 18 points and 35 gems"));
  EXPECT_EQ(panel->selectedIndex, -1);
  EXPECT_FALSE(Shown(panel->askButton));
  EXPECT_EQ(Highlights(*panel), std::vector<bool>(5, false));
  // Called directly because the ask button is hidden without a selection, so the method's own
  // check is what is tested here.
  panel->AskConfirm();
  EXPECT_FALSE(Shown(panel->confirmBox)) << "nothing selected: nothing asked";

  panel->optionButtons[0]->onClick.Invoke();
  EXPECT_EQ(Highlights(*panel), (std::vector<bool>{true, false, false, false, false}));
  // A second choice replaces the first: highlight 0 goes dark as highlight 3 lights up.
  panel->optionButtons[3]->onClick.Invoke();
  EXPECT_EQ(panel->selectedIndex, 3);
  EXPECT_EQ(Highlights(*panel), (std::vector<bool>{false, false, false, true, false}));
  EXPECT_TRUE(Shown(panel->askButton));
  panel->askButton->onClick.Invoke();
  EXPECT_EQ(panel->confirmLabel->text(), PointsExchangePanel::Question(3));
  panel->confirmNoButton->onClick.Invoke();
  EXPECT_FALSE(Shown(panel->confirmBox));
  // Let pending work finish first, so that a request started by the no button would show up in the
  // check below.
  Settle();
  EXPECT_TRUE(server->RequestsTo(kExchangePath).empty());
}

TEST_F(PointsExchangePanelTest, AnExchangeRefreshesBothStoresBehindTheOverlayAndUnselects) {
  // Enough for option 1, which costs 200 points and pays 220 gems: 300 - 200 leaves 100 points and
  // 35 + 220 makes 255 gems, as the labels show further down.
  SetPlayer({{"statD", 300}, {"statB", 35}});
  PointsExchangePanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  Exchange(panel, 1);
  EXPECT_TRUE(Loading());
  ASSERT_TRUE(RunUntil([&] { return !panel->requestInFlight(); }));
  EXPECT_FALSE(Loading());
  EXPECT_EQ(FormsTo(kExchangePath), (std::vector<sandbox::Fields>{{{"session", kSession}, {"option", "1"}}}));
  // Requests made before the exchange may also be in the list, so only its last four paths are
  // compared. Their order matters: the exchange first, then the player data, then the two item
  // stores' details.
  const std::vector<std::string> paths = Paths();
  ASSERT_GE(paths.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(paths.end() - 4, paths.end()),
            (std::vector<std::string>{kExchangePath, std::string(tessivane::core::protocol::kPlayerDataPath),
                                      std::string(tessivane::core::protocol::kKeyDetailsPath),
                                      std::string(tessivane::core::protocol::kItemDetailsPath)}));
  EXPECT_EQ(panel->pointsLabel->text(), "100 points");
  EXPECT_EQ(panel->balanceLabel->text(), "255 gems");
  EXPECT_FALSE(Shown(panel->confirmBox));
  EXPECT_EQ(panel->selectedIndex, -1);
  EXPECT_FALSE(Shown(panel->askButton));
  EXPECT_EQ(Highlights(*panel), std::vector<bool>(5, false));
}

TEST_F(PointsExchangePanelTest, FailuresShowInTheBoxAndKeepTheSelection) {
  struct Case {
    const char* label;
    std::optional<sandbox::ScriptedReply> script;  // none: the server's own refusal
    std::string text;
  };
  const auto literal = [](const char* body) {
    return sandbox::ScriptedReply::Respond(sandbox::Reply::Text(body, "application/json"));
  };
  const std::vector<Case> cases = {
      {"the server's refusal", std::nullopt, "Not enough affiliation points."},
      {"a refusal without a message", literal(R"({"success":false})"),
       std::string(tessivane::lists::kAffiliationFailedText)},
      {"no record", literal("null"), std::string(tessivane::lists::kAffiliationFailedText)},
      {"unreadable", sandbox::ScriptedReply::Respond(sandbox::Reply::Text("<html>oops</html>", "text/html")),
       std::string(tessivane::lists::kAffiliationUnreadableText)},
      {"a dropped connection", sandbox::ScriptedReply::DropConnection(), std::string(kPanelConnectionFailureText)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    server->ClearScripts();
    // Without a script the real route answers. Option 4 costs 2000 points and the player has 18,
    // so the server refuses with its own message.
    if (c.script) server->Script("POST", kExchangePath, *c.script);
    PointsExchangePanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    Exchange(panel, 4);
    ASSERT_TRUE(Settle());
    // The label that held the question now holds the failure text, and the box stays open with
    // option 4 still selected.
    EXPECT_EQ(panel->confirmLabel->text(), c.text);
    EXPECT_TRUE(Shown(panel->confirmBox));
    EXPECT_EQ(panel->selectedIndex, 4);
    EXPECT_FALSE(Loading());
    EXPECT_FALSE(panel->requestInFlight());
  }
  // After all five failures the server's record still has its 18 points, so no attempt was
  // charged.
  EXPECT_EQ(ServerPlayer()["statD"], 18);
}

TEST_F(PointsExchangePanelTest, TheLabelsFollowTheStoreWhileEnabled) {
  PointsExchangePanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  SetPlayer({{"statD", 7}, {"statB", 9}});
  EXPECT_EQ(panel->pointsLabel->text(), "7 points");
  EXPECT_EQ(panel->balanceLabel->text(), "9 gems");
  // An inactive panel no longer follows the store, so the change to 8 points below leaves the
  // label at 7.
  panel->gameObject()->SetActive(false);
  SetPlayer({{"statD", 8}});
  EXPECT_EQ(panel->pointsLabel->text(), "7 points");
}

}  // namespace
