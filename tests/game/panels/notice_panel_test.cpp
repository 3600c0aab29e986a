// The single-request notice panel and its gated launcher, against the sandbox's acknowledge route.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "content/panels/MenuWidgetPrefabs.h"
#include "tessivane/screens/panels/GatedPopupLauncher.h"
#include "tessivane/screens/panels/SingleRequestPanel.h"
#include "tessivane/screens/panels/SingleRequestProtocol.h"
#include "tessivane/screens/panels/SingleRequestTexts.h"
#include "tests/game/panels/MenuWidgetsFixture.h"

using namespace engine;
using namespace tessivane::core;
using namespace tessivane::panels;
using nlohmann::json;

namespace {

const std::string kSession(testing_support::kFixtureSession);
// Qualified in full because both core and panels have a protocol namespace and both are opened
// above, so the short name could be ambiguous.
const std::string kAckPath(tessivane::panels::protocol::kNoticeAcknowledgePath);

using NoticePanelTest = testing_support::MenuWidgetsTest;

TEST_F(NoticePanelTest, TheButtonPostsTheSessionAloneBehindTheOverlayThenCloses) {
  SetPlayer({{"flagB", 1}});
  auto* panel = popups.Open<SingleRequestPanel>(content::panels::kNoticePanelPrefab);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->RequestUrl(), server->BaseUrl() + kAckPath);
  // The delay keeps the transfer open past the next frame, so the overlay can be observed. The
  // route still does its work afterwards, as the cleared flagB shows.
  server->Script("POST", kAckPath, sandbox::ScriptedReply::Stall(std::chrono::milliseconds(200)), 1);
  panel->actionButton->onClick.Invoke();
  player->Frame();
  EXPECT_TRUE(Loading());
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Loading());
  EXPECT_EQ(popups.CurrentName(), "");
  // One form with one field: this checks both that a single request was sent and that it carries
  // nothing besides the session.
  EXPECT_EQ(FormsTo(kAckPath), (std::vector<sandbox::Fields>{{{"session", kSession}}}));
  // Acknowledging clears the flag, the same one that decides whether the launcher appears.
  EXPECT_EQ(ServerPlayer()["flagB"], 0);
}

// The panel does not look at the outcome: a refusal, an error status, a lost connection and an
// unreadable body all close it. Even the refusal's "no" must not reach the message popup.
TEST_F(NoticePanelTest, AnyEndOfTheTransferClosesThePanelWithoutAMessage) {
  struct Case {
    const char* label;
    sandbox::ScriptedReply script;
  };
  for (const Case& c : {
           Case{"a refusal",
                sandbox::ScriptedReply::Respond(sandbox::Reply::Json({{"success", false}, {"message", "no"}}))},
           Case{"a server error", sandbox::ScriptedReply::Respond(sandbox::Reply::Status(500, "down"))},
           Case{"a dropped connection", sandbox::ScriptedReply::DropConnection()},
           Case{"text that is no reply", sandbox::ScriptedReply::Respond(sandbox::Reply::Text("<html>"))},
       }) {
    SCOPED_TRACE(c.label);
    // The scripts below are set without a count, so they are removed before each case and cannot
    // answer for the next one.
    server->ClearScripts();
    server->Script("POST", kAckPath, c.script);
    auto* panel = popups.Open<SingleRequestPanel>(content::panels::kNoticePanelPrefab);
    ASSERT_NE(panel, nullptr);
    panel->OnAction();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(popups.CurrentName(), "");
    EXPECT_EQ(PopupMessage(), "");
    EXPECT_FALSE(Loading());
  }
}

// Nothing blocks a second click while the first request runs, unlike the option panel with its
// busy flag. The later transfer ends after the panel has closed and must not disturb anything.
TEST_F(NoticePanelTest, TwoClicksSendTwoRequestsAndTheFirstToEndCloses) {
  auto* panel = popups.Open<SingleRequestPanel>(content::panels::kNoticePanelPrefab);
  ASSERT_NE(panel, nullptr);
  panel->OnAction();
  panel->OnAction();
  // Waits for both requests to arrive first, since the panel may close as soon as one of them
  // ends.
  ASSERT_TRUE(RunUntil([this] { return server->RequestsTo(kAckPath).size() == 2; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(popups.CurrentName(), "");
}

// A component added to a bare object has none of the references a prefab would give it, so its
// button is missing; this must be logged and not crash.
TEST_F(NoticePanelTest, APanelWithoutItsButtonLogsAnError) {
  GameObject* object = GameObject::Create("Bare");
  object->AddComponent<SingleRequestPanel>();
  player->Frame();
  EXPECT_TRUE(log.Contains(LogType::Error, kSingleRequestNoButtonError));
}

class GatedLauncherTest : public testing_support::MenuWidgetsTest {
 protected:
  // Placed in the scene directly and not opened as a popup. The store has to be prepared before
  // the next frame runs, because the launcher decides then whether to show itself.
  GatedPopupLauncher* MakeLauncher() {
    return Instantiate<GatedPopupLauncher>(Prefab(std::string(content::panels::kNoticeLauncherPrefab)),
                                           popups.host->popupParent.get());
  }
};

TEST_F(GatedLauncherTest, ALoadedStoreShowsTheLauncherOnlyForFlagOne) {
  // The 2 shows that the flag must equal one; being non-zero is not enough.
  for (int flag : {1, 0, 2}) {
    SCOPED_TRACE(flag);
    SetPlayer({{"flagB", flag}});
    GatedPopupLauncher* launcher = MakeLauncher();
    player->Frame();
    EXPECT_EQ(launcher->gameObject()->activeSelf(), flag == 1);
    // Removed at once, so that this launcher is gone before the next case changes the player data.
    Object::DestroyImmediate(launcher->gameObject());
  }
}

TEST_F(GatedLauncherTest, BeforeTheFirstLoadItWaitsForOneChangeAndThenFollowsNoMore) {
  SetPlayer({{"flagB", 1}});
  // The store already holds flag 1, but marked as not loaded its values must not count yet, so the
  // launcher stays hidden.
  PlayerDataStore::Instance->isLoaded = false;
  GatedPopupLauncher* launcher = MakeLauncher();
  player->Frame();
  EXPECT_FALSE(launcher->gameObject()->activeSelf());

  // The fetch reports a change once the data has arrived, and this is the change the launcher
  // waits for.
  PlayerDataStore::Instance->Fetch();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(launcher->gameObject()->activeSelf());

  SetPlayer({{"flagB", 0}});
  // The decision was made once: a flag that drops to 0 later does not hide this launcher, and a
  // new one would be needed to see it.
  EXPECT_TRUE(launcher->gameObject()->activeSelf());
}

TEST_F(GatedLauncherTest, TheButtonOpensTheNoticeThroughTheScenesHost) {
  SetPlayer({{"flagB", 1}});
  GatedPopupLauncher* launcher = MakeLauncher();
  player->Frame();
  launcher->GetComponent<Button>()->onClick.Invoke();
  player->Frame();
  // The panel is an instantiated copy, which is why its name ends in "(Clone)".
  EXPECT_EQ(popups.CurrentName(), "NoticePanel(Clone)");
}

TEST_F(GatedLauncherTest, WithoutAStoreTheLauncherStaysHidden) {
  // The store is destroyed before the launcher exists, so the launcher finds none when it wakes.
  Object::DestroyImmediate(PlayerDataStore::Instance->gameObject());
  GatedPopupLauncher* launcher = MakeLauncher();
  player->Frame();
  EXPECT_FALSE(launcher->gameObject()->activeSelf());
  EXPECT_TRUE(log.Contains(LogType::Warning, kGatedLauncherNoStoreWarning));
}

}  // namespace
