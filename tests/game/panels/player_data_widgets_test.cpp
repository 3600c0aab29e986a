// The balance watcher and the deferred panel opener, against a player-data store that appears and
// loads while they already run.

#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/panels/MenuWidgetPrefabs.h"
#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/screens/panels/DeferredPanelOpener.h"
#include "tessivane/screens/panels/PlayerDataWatcher.h"
#include "tessivane/screens/panels/PlayerDataWatcherTexts.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/PopupScreen.h"

using namespace engine;
using namespace tessivane::core;
using namespace tessivane::panels;

namespace {

// A bare popup for the opener tests, so that they do not depend on the content of a shipped one.
// Once opened, its object is named "DeferredPopup(Clone)".
constexpr const char* kDeferredTestPopup = "Tests/DeferredPopup";

// The tests create the store and fire its change event by hand, which lets them place frames
// before the store exists, between its creation and its loading, and after that.
class PlayerDataWidgetsTest : public testing_support::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // Has to come before a test instantiates the balance bar or the opener, whose prefabs are
    // looked up by name.
    content::RegisterAll();
    Prefab::Register(kDeferredTestPopup, [](Transform* parent) {
      GameObject* popup = GameObject::Create("DeferredPopup", parent);
      popup->AddComponent<RectTransform>();
      popup->AddComponent<PanelBase>();
      return popup;
    });
    popups.Build(*player);
  }

  // A store that has not loaded yet, as the services scene makes it.
  PlayerDataStore* MakeStore() { return GameObject::Create("PlayerData")->AddComponent<PlayerDataStore>(); }
  // What a fetch leaves behind: the fields, the loaded flag and the change event.
  static void Load(PlayerDataStore* store, int first, int second, int third) {
    // The values and the loaded flag are set before the event, because listeners read the store
    // while the event is being invoked.
    store->statA = first;
    store->statB = second;
    store->statC = third;
    store->isLoaded = true;
    store->Changed.Invoke();
  }
  // Counts log entries, not occurrences: an entry that holds the text twice counts once.
  int Logged(std::string_view text) const {
    int n = 0;
    for (const LogEntry& entry : log.Entries()) n += entry.message.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  testing_support::PopupScreen popups;
};

TEST_F(PlayerDataWidgetsTest, TheWatcherWaitsForALateStoreThenDrawsAndFollowsChanges) {
  auto* watcher = Instantiate<PlayerDataWatcher>(Prefab(std::string(content::panels::kBalanceBarPrefab)),
                                                 popups.host->popupParent.get());
  ASSERT_NE(watcher, nullptr);
  player->RunFrames(3);
  // The watcher looks for the store on each frame and logs each time it finds none, so three
  // frames give three entries.
  EXPECT_EQ(Logged(kWatcherNoStoreText), 3);
  EXPECT_FALSE(watcher->subscribed());

  PlayerDataStore* store = MakeStore();
  player->Frame();
  EXPECT_TRUE(watcher->subscribed());
  EXPECT_EQ(store->Changed.Count(), 1);
  EXPECT_EQ(watcher->firstBalanceLabel->text(), "0");  // not drawn before the store loads

  Load(store, 1200, -5, 400);
  // No frame runs between Load and this check: the watcher draws from within the change event.
  EXPECT_EQ(watcher->firstBalanceLabel->text(), "1200");
  EXPECT_EQ(watcher->secondBalanceLabel->text(), "-5");
  EXPECT_EQ(watcher->thirdBalanceLabel->text(), "400");
  player->Frame();

  store->statC = 7;
  store->Changed.Invoke();
  EXPECT_EQ(watcher->thirdBalanceLabel->text(), "7");
}

// Disabling removes the watcher's listener and enabling adds it again. A listener left behind
// would make the count grow, and the values would then be drawn more than once per change.
TEST_F(PlayerDataWidgetsTest, DisablingAndEnablingTheWatcherAttachesItOnce) {
  PlayerDataStore* store = MakeStore();
  Load(store, 1, 2, 3);
  auto* watcher = Instantiate<PlayerDataWatcher>(Prefab(std::string(content::panels::kBalanceBarPrefab)),
                                                 popups.host->popupParent.get());
  player->Frame();
  EXPECT_EQ(watcher->thirdBalanceLabel->text(), "3");
  for (int i = 0; i < 2; ++i) {
    watcher->SetEnabled(false);
    EXPECT_EQ(store->Changed.Count(), 0);
    watcher->SetEnabled(true);
    EXPECT_EQ(store->Changed.Count(), 1);
  }
  // The search for a store that runs on frames must see that the watcher is already attached and
  // not add a second listener.
  player->Frame();
  EXPECT_EQ(store->Changed.Count(), 1);
}

TEST_F(PlayerDataWidgetsTest, TheWatcherWithoutALabelLogsAnErrorOnEveryRefresh) {
  PlayerDataStore* store = MakeStore();
  auto* watcher = Instantiate<PlayerDataWatcher>(Prefab(std::string(content::panels::kBalanceBarPrefab)),
                                                 popups.host->popupParent.get());
  // The label goes before the watcher's first frame. That frame then attaches the watcher to a
  // store that is not loaded, so no error is logged yet.
  Object::Destroy(watcher->secondBalanceLabel->gameObject());
  player->Frame();
  Load(store, 1, 2, 3);
  store->Changed.Invoke();
  // One error from the event inside Load and one from the event fired after it.
  EXPECT_EQ(Logged(kWatcherNoLabelsError), 2);
  // With one label gone nothing is drawn: the first label keeps "0" although the store holds 1.
  EXPECT_EQ(watcher->firstBalanceLabel->text(), "0");
}

// Two separate decisions, made once the store is loaded. The popup opens when the first-visit flag
// is 0, and the indicator shows when the special flag is exactly 1. So flags 0 and 2 open the
// popup without the indicator, and 1 and 1 do the reverse.
TEST_F(PlayerDataWidgetsTest, TheOpenerOpensItsPopupWhenDueAndShowsTheIndicatorOnlyForFlagOne) {
  struct Case {
    int firstVisitFlag;
    int specialFlag;
    bool opens;
    bool indicator;
  };
  for (const Case& c :
       {Case{0, 1, true, true}, Case{1, 1, false, true}, Case{0, 2, true, false}, Case{2, 0, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.firstVisitFlag << " " << c.specialFlag);
    popups.host->Close();
    // The store of the previous case must go at once, or the new opener would find it loaded and
    // decide with old flags.
    if (PlayerDataStore::Instance) Object::DestroyImmediate(PlayerDataStore::Instance->gameObject());
    GameObject* object = Instantiate(Prefab(std::string(content::panels::kDeferredOpenerPrefab)),
                                     popups.host->popupParent.get());
    auto* opener = object->GetComponent<DeferredPanelOpener>();
    opener->popupPrefab = Prefab(kDeferredTestPopup);
    // The opener has to wait through two stages: frames without a store, and then frames with a
    // store that has not loaded.
    player->RunFrames(2);
    PlayerDataStore* store = MakeStore();
    player->RunFrames(2);
    EXPECT_EQ(popups.CurrentName(), "");  // still not loaded
    // Both flags are set before Load, because the opener decides once and would miss a later
    // value.
    store->firstVisitFlag = c.firstVisitFlag;
    store->flagA = c.specialFlag;
    Load(store, 0, 0, 0);
    player->RunFrames(2);
    EXPECT_EQ(popups.CurrentName(), c.opens ? "DeferredPopup(Clone)" : "");
    EXPECT_EQ(opener->indicator->gameObject()->activeSelf(), c.indicator);

    // Decided once: later changes of the store move nothing.
    store->flagA = c.specialFlag == 1 ? 0 : 1;
    store->Changed.Invoke();
    player->RunFrames(2);
    EXPECT_EQ(opener->indicator->gameObject()->activeSelf(), c.indicator);
    Object::DestroyImmediate(object);
  }
}

TEST_F(PlayerDataWidgetsTest, TheOpenerWithoutAHostStillMovesTheIndicator) {
  // Takes the host away before the opener exists and clears the fixture's reference to it. The
  // popup is due here, since the first-visit flag was left alone, but it has nowhere to open.
  Object::DestroyImmediate(popups.host->gameObject());
  popups.host = nullptr;
  GameObject* object = Instantiate(Prefab(std::string(content::panels::kDeferredOpenerPrefab)));
  auto* opener = object->GetComponent<DeferredPanelOpener>();
  opener->popupPrefab = Prefab(kDeferredTestPopup);
  PlayerDataStore* store = MakeStore();
  store->flagA = 1;
  Load(store, 0, 0, 0);
  player->RunFrames(2);
  EXPECT_TRUE(log.Contains(LogType::Warning, kOpenerNoHostText));
  // The absent host costs a warning and the popup, but must not end the opener's work before it
  // sets the indicator.
  EXPECT_TRUE(opener->indicator->gameObject()->activeSelf());
}

}  // namespace
