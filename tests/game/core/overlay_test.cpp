// The overlay: loading indicator, message popup timing, scene loads behind the loading screen, the
// singleton rule and the level-up popup. All timing on the deterministic clock.

#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/core/ServicesScene.h"
#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/text/RichText.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/interface/InterfaceTexts.h"
#include "tessivane/core/interface/LevelUpPopup.h"
#include "tests/support/PlayerFixture.h"

namespace {

using engine::GameObject;
using engine::LogType;
using engine::SceneManager;
using tessivane::core::AppOverlay;

// Builds the overlay from the game's content for each test and keeps a raw pointer to it. A test
// that destroys the overlay must not use the pointer afterwards.
class OverlayTest : public testing_support::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    content::RegisterAll();
    content::core::BuildOverlay();
    overlay = AppOverlay::Instance.get();
    ASSERT_NE(overlay, nullptr);
  }
  bool MessageShown() const { return overlay->messageInstance && overlay->messageInstance->activeSelf(); }
  std::string MessageText() const { return overlay->messageText ? overlay->messageText->text() : "<none>"; }
  // Live clones of a prefab under the popup parent.
  int ChildrenNamed(const std::string& name) const {
    int count = 0;
    // Objects waiting for a deferred destroy can still be children of the parent, so they are left
    // out of the count.
    for (engine::Transform* child : overlay->uiParent->children())
      if (child->gameObject()->name == name + "(Clone)" && !child->gameObject()->IsDestroyPending()) ++count;
    return count;
  }

  AppOverlay* overlay = nullptr;
};

TEST_F(OverlayTest, WakingAppliesTheFrameSettings) {
  EXPECT_EQ(engine::Application::targetFrameRate, 60);
  EXPECT_EQ(engine::QualitySettings::vSyncCount, 1);
}

TEST_F(OverlayTest, MessageStaysForItsTimeOrTheDefaultForZeroOrLess) {
  struct Case {
    float seconds;
    double shownFor;
  };
  for (const Case& c : {Case{-1, 2.0}, Case{0, 2.0}, Case{5, 5.0}}) {
    SCOPED_TRACE(c.seconds);
    AppOverlay::ShowMessage("hello", c.seconds);
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(MessageText(), "hello");
    // Looks just before and just after the end: with -1 the message is still up at 1.95 s and gone
    // at 2.05 s, with 5 at 4.95 s and 5.05 s.
    player->RunSeconds(c.shownFor - 0.05);
    EXPECT_TRUE(MessageShown());
    player->RunSeconds(0.1);
    EXPECT_FALSE(MessageShown());
  }
}

TEST_F(OverlayTest, NewerMessageReplacesTheTextAndRestartsTheTime) {
  AppOverlay::ShowMessage("first", -1);
  player->RunSeconds(1.0);
  AppOverlay::ShowMessage("second", -1);
  // This is past the first message's 2 s, so an old timer still running would have hidden the
  // popup by now.
  player->RunSeconds(1.5);  // 2.5 s after the first call
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(MessageText(), "second");
  player->RunSeconds(0.6);  // 2.1 s after the second
  EXPECT_FALSE(MessageShown());
  EXPECT_EQ(ChildrenNamed("MessagePopup"), 1);
}

TEST_F(OverlayTest, HideMessageHidesAtOnceAndStopsTheTimer) {
  AppOverlay::ShowMessage("bye", 5);
  overlay->HideMessage();
  EXPECT_FALSE(MessageShown());
  // A timer left running could hide a later message before its time.
  EXPECT_FALSE(overlay->hideRoutine.running());
}

TEST_F(OverlayTest, MessageWithoutOverlayIsAWarningThatDoesNotCarryTheText) {
  engine::Object::DestroyImmediate(overlay->gameObject());
  AppOverlay::ShowMessage("private words", -1);
  EXPECT_TRUE(log.Contains(LogType::Warning, tessivane::core::kNoOverlayWarning));
  EXPECT_FALSE(log.Contains("private words"));
}

TEST_F(OverlayTest, MissingPopupPrefabOrParentIsAnErrorAndTheNextMessageTriesAgain) {
  const engine::Prefab prefab = overlay->messagePrefab;
  const engine::Ref<engine::Transform> parent = overlay->uiParent;
  overlay->messagePrefab = {};
  AppOverlay::ShowMessage("a", -1);
  EXPECT_TRUE(log.Contains(LogType::Error, tessivane::core::kNoMessagePrefabError));
  // The prefab is back before the parent is taken away, so each message meets one missing piece
  // and its own error. That neither failure is remembered shows in the third message, which
  // appears.
  overlay->messagePrefab = prefab;
  overlay->uiParent = {};
  AppOverlay::ShowMessage("b", -1);
  EXPECT_TRUE(log.Contains(LogType::Error, tessivane::core::kNoMessageParentError));
  EXPECT_FALSE(MessageShown());
  overlay->uiParent = parent;
  AppOverlay::ShowMessage("c", -1);
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(MessageText(), "c");
}

TEST_F(OverlayTest, OneHideUndoesAnyNumberOfShows) {
  overlay->ShowLoading();
  overlay->ShowLoading();
  EXPECT_TRUE(overlay->loadingInstance->activeSelf());
  EXPECT_EQ(ChildrenNamed("LoadingIndicator"), 1);
  // Shows are not counted: both calls use the one indicator, so a single hide is enough.
  overlay->HideLoading();
  EXPECT_FALSE(overlay->loadingInstance->activeSelf());
}

TEST_F(OverlayTest, SceneLoadsBehindTheLoadingScreenHeldAtLeastAFifthOfASecond) {
  // Static because the registered scene builder can outlive this test's locals. The separate
  // assignment resets it if the test runs again in the same process.
  static bool screenUpWhileBuilding = false;
  screenUpWhileBuilding = false;
  SceneManager::RegisterScene("OverlayTest.Before", [] {});
  SceneManager::RegisterScene("OverlayTest.After", [] {
    screenUpWhileBuilding = AppOverlay::Instance->sceneLoadingInstance->activeSelf();
  });
  player->Boot("OverlayTest.Before");
  const double start = engine::Time::timeAsDouble();
  engine::Coroutine load = overlay->LoadScene("OverlayTest.After");
  ASSERT_TRUE(load.running());
  double activatedAt = -1;
  bool screenDownBeforeActivation = false;
  ASSERT_TRUE(player->RunUntil(
      [&] {
        const bool after = SceneManager::GetActiveScene().name == "OverlayTest.After";
        // Notes the time of the first frame with the new scene; -1 means not seen yet. The line
        // after it catches the screen going down too early, while the old scene is still active.
        if (after && activatedAt < 0) activatedAt = engine::Time::timeAsDouble();
        if (!after && !overlay->sceneLoadingInstance->activeSelf()) screenDownBeforeActivation = true;
        return !load.running();
      },
      600));
  EXPECT_TRUE(screenUpWhileBuilding);
  EXPECT_FALSE(screenDownBeforeActivation);
  // The screen is held for 0.2 s before the new scene is activated; the upper bound of 0.4 s
  // leaves room for some frames around it but not for a second hold.
  EXPECT_GE(activatedAt - start, 0.2);
  EXPECT_LT(activatedAt - start, 0.4);
  EXPECT_FALSE(overlay->sceneLoadingInstance->activeSelf());
  EXPECT_EQ(ChildrenNamed("LoadingScreen"), 1);
}

TEST_F(OverlayTest, LoadOfAnUnknownSceneTakesTheLoadingScreenDown) {
  engine::Coroutine load = overlay->LoadScene("NoSuchScene");
  player->Frame();
  EXPECT_FALSE(load.running());
  EXPECT_FALSE(overlay->sceneLoadingInstance->activeSelf());
  EXPECT_TRUE(log.Contains(LogType::Error, "NoSuchScene"));
}

TEST_F(OverlayTest, SceneLoadGoesThroughTheOverlayOnlyWhileOneLives) {
  SceneManager::RegisterScene("OverlayTest.Next", [] {});
  SceneManager::RegisterScene("OverlayTest.Before", [] {});
  AppOverlay::LoadSceneOrDirect("OverlayTest.Next");
  EXPECT_TRUE(overlay->sceneLoadingInstance->activeSelf());
  ASSERT_TRUE(player->RunUntil([] { return SceneManager::GetActiveScene().name == "OverlayTest.Next"; }, 600));

  engine::Object::DestroyImmediate(overlay->gameObject());
  // Next is already the active scene, so going back to Before first is what makes the second load
  // visible.
  player->Boot("OverlayTest.Before");
  AppOverlay::LoadSceneOrDirect("OverlayTest.Next");
  player->Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "OverlayTest.Next");
}

TEST_F(OverlayTest, SecondOverlayDestroysItselfAndTheFirstKeepsItsPopupAndIndicator) {
  // Building this scene makes a second overlay. The first one outlives the scene change and stays
  // the Instance; the newcomer is gone after the frame below.
  SceneManager::RegisterScene("OverlayTest.Later", [] { content::core::BuildOverlay(); });
  overlay->ShowLoading();
  AppOverlay::ShowMessage("still here", 10);
  player->Boot("OverlayTest.Later");
  player->Frame();
  EXPECT_EQ(AppOverlay::Instance.get(), overlay);
  EXPECT_EQ(engine::FindObjectsOfType<AppOverlay>().size(), 1u);
  EXPECT_TRUE(overlay->loadingInstance->activeSelf());
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(MessageText(), "still here");
}

TEST_F(OverlayTest, EachLevelRiseOfALaterStoreSpawnsAPopupThatClosesItself) {
  // Lets the overlay run before this store exists, so it has to pick up one that appears later;
  // the frame after the store is created gives it the chance.
  player->RunFrames(3);
  auto* store = GameObject::Create("Store")->AddComponent<tessivane::core::PlayerDataStore>();
  player->Frame();
  store->ValueRaised.Invoke(3, 4);
  EXPECT_TRUE(log.Contains(LogType::Log, std::string(tessivane::core::kLevelRaisedPrefix) + "3 -> 4"));
  EXPECT_EQ(ChildrenNamed("LevelUpPopup"), 1);
  // A second rise adds a popup beside the first and does not replace it. Both close by themselves
  // within the 3.2 s that follow.
  store->ValueRaised.Invoke(4, 5);
  EXPECT_EQ(ChildrenNamed("LevelUpPopup"), 2);
  player->RunSeconds(3.2);
  EXPECT_EQ(ChildrenNamed("LevelUpPopup"), 0);
}

TEST_F(OverlayTest, LevelPopupWithoutPrefabIsAWarning) {
  // A missing prefab is a warning here, while the message popup's missing prefab is an error.
  overlay->valueRaisedPrefab = {};
  AppOverlay::ShowValueRaisedPopup();
  EXPECT_TRUE(log.Contains(LogType::Warning, tessivane::core::kNoLevelPopupWarning));
}

}  // namespace
