// The two-action panel against the sandbox's one-shot action routes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/panels/MenuWidgetPrefabs.h"
#include "sandbox/panels/MenuActionEndpoints.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/screens/panels/Constants.h"
#include "tessivane/screens/panels/TwoActionPanel.h"
#include "tessivane/screens/panels/TwoActionProtocol.h"
#include "tessivane/screens/panels/TwoActionTexts.h"
#include "tests/game/panels/MenuWidgetsFixture.h"

using namespace engine;
using namespace tessivane::core;
using namespace tessivane::panels;
using nlohmann::json;

namespace {

// The tests set the player's state, open the panel and press its buttons, with the sandbox server
// answering for real or from a script. A press turns its button off and posts the session. On
// success the panel shows the server's message, refreshes the stores and redraws from them; a
// refusal turns the button on again, and a transport failure leaves it off. Scripts have to be in
// place before the press, and a state change has to come before the panel opens if the panel is to
// draw it.
const std::string kSession(testing_support::kFixtureSession);
const std::string kFirstPath(tessivane::panels::protocol::kFirstActionPath);
const std::string kSecondPath(tessivane::panels::protocol::kSecondActionPath);
const std::string kPlayerDataPath(tessivane::core::protocol::kPlayerDataPath);

class TwoActionPanelTest : public testing_support::MenuWidgetsTest {
 protected:
  TwoActionPanel* OpenPanel() {
    auto* panel = popups.Open<TwoActionPanel>(content::panels::kTwoActionPanelPrefab);
    // One frame lets the new panel draw its state before a test reads it.
    player->Frame();
    return panel;
  }
  // A failed ASSERT in here ends only this helper. The calling test goes on with its own checks.
  void Press(const Ref<Button>& button) {
    button->onClick.Invoke();
    ASSERT_TRUE(Settle());
  }
};

TEST_F(TwoActionPanelTest, EachButtonShowsOnlyWhileItsStateIsOne) {
  struct Case {
    json first;
    json second;
    bool firstShown;
    bool secondShown;
  };
  // Null, 0 and 2 all count as not available; only 1 shows the button. The done object is the
  // exact opposite of its button in each case.
  for (const Case& c : {Case{1, 1, true, true}, Case{nullptr, 1, false, true}, Case{2, nullptr, false, false},
                        Case{0, 2, false, false}}) {
    SCOPED_TRACE(c.first.dump() + " " + c.second.dump());
    // Closes the previous case's panel, so that the next one opens on the state set below.
    popups.host->Close();
    SetPlayer({{"optionA", c.first}, {"optionB", c.second}, {"numberF", 3}});
    TwoActionPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(panel->firstActionButton), c.firstShown);
    EXPECT_EQ(Shown(panel->firstDoneObject), !c.firstShown);
    EXPECT_EQ(Shown(panel->secondActionButton), c.secondShown);
    EXPECT_EQ(Shown(panel->secondDoneObject), !c.secondShown);
    EXPECT_EQ(panel->counterLabel->text(), "Actions taken: 3");
  }
}

TEST_F(TwoActionPanelTest, AnActionPostsTheSessionRefreshesBothStoresThenRedraws) {
  SetPlayer({{"optionA", 1}, {"optionB", 1}, {"numberF", 5}, {"statA", 1200}});
  TwoActionPanel* panel = OpenPanel();
  // Drops the requests made up to now, so that paths[0] is the one sent by the press.
  server->ClearRequests();
  Press(panel->firstActionButton);
  EXPECT_EQ(FormsTo(kFirstPath), (std::vector<sandbox::Fields>{{{"session", kSession}}}));
  const std::vector<std::string> paths = Paths();
  ASSERT_GE(paths.size(), 3u);
  EXPECT_EQ(paths[0], kFirstPath);
  // The player data has to be asked for after the action. Fetched earlier, it would still hold the
  // old state, and the redraw would offer the action again.
  EXPECT_EQ(paths[1], kPlayerDataPath);
  EXPECT_EQ(PopupMessage(), "reward received");
  EXPECT_EQ(ServerPlayer()["statA"], 1200 + sandbox::kFirstActionReward);
  EXPECT_EQ(PlayerDataStore::Instance->statA, 1200 + sandbox::kFirstActionReward);
  EXPECT_FALSE(Shown(panel->firstActionButton));
  EXPECT_TRUE(Shown(panel->firstDoneObject));
  EXPECT_TRUE(Shown(panel->secondActionButton));
  // The first action leaves the second button usable, since its own state is still 1.
  EXPECT_TRUE(panel->secondActionButton->IsInteractable());
  // The count goes from 5 to 6 here and to 7 after the second action, each time from the refreshed
  // data.
  EXPECT_EQ(panel->counterLabel->text(), "Actions taken: 6");

  Press(panel->secondActionButton);
  EXPECT_EQ(FormsTo(kSecondPath).size(), 1u);
  EXPECT_FALSE(Shown(panel->secondActionButton));
  EXPECT_EQ(panel->counterLabel->text(), "Actions taken: 7");
}

TEST_F(TwoActionPanelTest, ARefusalReenablesTheButtonWithTheServersMessageOrTheFailureText) {
  struct Case {
    json reply;
    std::string popup;
  };
  // A refusal without a message falls back to the failure text. The empty object shows that a
  // missing success field counts as a refusal as well.
  for (const Case& c : {Case{{{"success", false}, {"message", "come back tomorrow"}}, "come back tomorrow"},
                        Case{{{"success", false}}, std::string(kPanelFailureText)},
                        Case{json::object(), std::string(kPanelFailureText)}}) {
    SCOPED_TRACE(c.reply.dump());
    popups.host->Close();
    // Takes down the previous case's message, since two cases expect the same text and a stale one
    // would pass.
    HideMessage();
    SetPlayer({{"optionA", 1}});
    server->ClearScripts();
    server->Script("POST", kFirstPath, sandbox::ScriptedReply::Respond(sandbox::Reply::Json(c.reply)));
    TwoActionPanel* panel = OpenPanel();
    Press(panel->firstActionButton);
    EXPECT_EQ(PopupMessage(), c.popup);
    EXPECT_TRUE(Shown(panel->firstActionButton));
    EXPECT_TRUE(panel->firstActionButton->IsInteractable());
  }
}

TEST_F(TwoActionPanelTest, ARealRefusalOfTheSandboxLeavesTheStateAlone) {
  SetPlayer({{"optionA", 1}, {"numberF", 2}});
  TwoActionPanel* panel = OpenPanel();
  // The panel was drawn while optionA was 1, so its button is still there to press, but the server
  // now holds 2 and refuses.
  SetPlayer({{"optionA", 2}}, false);  // taken elsewhere in the meantime
  Press(panel->firstActionButton);
  EXPECT_EQ(PopupMessage(), "this action is not available now");
  // A refused action must not be counted, so the number stays at 2.
  EXPECT_EQ(ServerPlayer()["numberF"], 2);
  EXPECT_TRUE(panel->firstActionButton->IsInteractable());
}

TEST_F(TwoActionPanelTest, ASuccessThatLeavesTheActionAvailableKeepsTheButtonShownButOff) {
  SetPlayer({{"optionA", 1}});
  // The scripted reply reports success without the sandbox carrying out the action, so the refresh
  // brings optionA back as 1.
  server->Script("POST", kFirstPath,
                 sandbox::ScriptedReply::Respond(sandbox::Reply::Json({{"success", true}, {"message", "ok"}})));
  TwoActionPanel* panel = OpenPanel();
  Press(panel->firstActionButton);
  EXPECT_EQ(PopupMessage(), "ok");
  EXPECT_TRUE(Shown(panel->firstActionButton));
  // The redraw decides only whether the button is shown. Success does not turn it on again, unlike
  // a refusal.
  EXPECT_FALSE(panel->firstActionButton->IsInteractable());
}

TEST_F(TwoActionPanelTest, ASuccessShowsTheServersMessageEvenWhenItIsEmpty) {
  // An empty message and a missing one have to end the same way, with an empty text on show.
  for (const json& reply : {json{{"success", true}, {"message", ""}}, json{{"success", true}}}) {
    SCOPED_TRACE(reply.dump());
    popups.host->Close();
    SetPlayer({{"optionA", 1}});
    AppOverlay::ShowMessage("stale", -1);  // the empty message must replace it
    server->ClearScripts();
    server->Script("POST", kFirstPath, sandbox::ScriptedReply::Respond(sandbox::Reply::Json(reply)));
    TwoActionPanel* panel = OpenPanel();
    Press(panel->firstActionButton);
    // PopupMessage() is also empty when no message is up, so the overlay is read directly: the box
    // must be active and its text empty.
    ASSERT_TRUE(AppOverlay::Instance->messageInstance->activeSelf());
    EXPECT_EQ(AppOverlay::Instance->messageText->text(), "");
  }
}

TEST_F(TwoActionPanelTest, ATransportFailureShowsTheNetworkTextAndKeepsTheButtonOff) {
  SetPlayer({{"optionA", 1}});
  server->Script("POST", kFirstPath, sandbox::ScriptedReply::DropConnection());
  TwoActionPanel* panel = OpenPanel();
  Press(panel->firstActionButton);
  EXPECT_EQ(PopupMessage(), kPanelNetworkErrorText);
  // With no reply it is unknown whether the action was carried out, and the button stays off,
  // unlike after a refusal.
  EXPECT_FALSE(panel->firstActionButton->IsInteractable());
  EXPECT_TRUE(panel->secondActionButton->IsInteractable());  // each action disables only its own
}

// The panel sets no time-out of its own: the engine's stall guard ends the wait for a server that
// took the request and never answers, by the player's clock.
TEST_F(TwoActionPanelTest, ASilentServerEndsInTheNetworkTextOnceTheStallGuardTrips) {
  SetPlayer({{"optionA", 1}});
  // Thirty minutes is far beyond the guard, so the wait cannot end through a late reply.
  server->Script("POST", kFirstPath, sandbox::ScriptedReply::Stall(std::chrono::minutes(30)), 1);
  TwoActionPanel* panel = OpenPanel();
  server->ClearRequests();
  panel->firstActionButton->onClick.Invoke();
  // The clock is read only once the server has the request, so the guard's time is measured from
  // about the moment of sending.
  ASSERT_TRUE(RunUntil([&] { return server->RequestCount() == 1; }));
  const double sent = Time::realtimeAsDouble();
  const double guard = WebRequest::kDefaultStallTimeout;
  while (Time::realtimeAsDouble() - sent < guard - 2) player->Frame();
  // Two seconds before the limit the request must still be open with nothing shown; one second
  // after it, it must be gone. The margins allow for whole frames and the small delay before the
  // clock was read.
  EXPECT_EQ(WebRequest::InFlightCount(), 1u);
  EXPECT_EQ(PopupMessage(), "");
  while (Time::realtimeAsDouble() - sent < guard + 1) player->Frame();
  EXPECT_EQ(WebRequest::InFlightCount(), 0u);
  EXPECT_EQ(PopupMessage(), kPanelNetworkErrorText);
  EXPECT_FALSE(panel->firstActionButton->IsInteractable());
  EXPECT_TRUE(log.Contains(LogType::Error, "Request timeout (less than"));
  // Still a single request: the time-out does not lead to a retry.
  EXPECT_EQ(server->RequestCount(), 1u);
}

TEST_F(TwoActionPanelTest, TheCloseButtonClosesThePanel) {
  TwoActionPanel* panel = OpenPanel();
  panel->closeButton->onClick.Invoke();
  // The close takes effect by the end of one frame, after which no popup name is left.
  player->Frame();
  EXPECT_EQ(popups.CurrentName(), "");
}

}  // namespace
