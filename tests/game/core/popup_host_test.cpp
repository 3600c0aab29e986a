/*
 * Opens small popup prefabs through a PopupHost and checks how their canvases are sorted, which
 * popup the host tracks and when the previous one is closed. The fixture builds a sorted screen
 * canvas with the host below it, and the prefabs are registered by name before the tests start.
 * Popups report their own Close into a list that the fixture lends out through a global pointer,
 * so a test can tell a proper close from a plain destroy. Closing takes effect in two steps: the
 * report comes within the call, while the object is gone only after a frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/core/interface/PopupLauncher.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using namespace tessivane::core;

namespace {

// Points into the running fixture between SetUp and TearDown and is null otherwise. Prefab
// builders take no fixture, so the popups reach the list through this global.
std::vector<std::string>* gCleanUps = nullptr;

// A popup whose close override cleans up before the base close, as menu panels do.
class RecordingPopup : public PanelBase {
 public:
  void Close() override {
    // Recorded before the base close, and skipped when no fixture is lending its list.
    if (gCleanUps != nullptr) gCleanUps->push_back(gameObject()->name);
    PanelBase::Close();
  }
};

GameObject* UiObject(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>();
  return go;
}

// Popup prefabs: a root canvas with nested canvases (one inactive), no root canvas, no panel.
const bool kPrefabs = [] {
  Prefab::Register("Test/CanvasPopup", [](Transform* parent) {
    GameObject* root = UiObject("CanvasPopup", parent);
    root->transform()->SetLocalPosition(Vector3(5, 6, 0));
    // The orders 2, 3 and 7 all differ, so a test can see from the number which canvas was
    // changed.
    root->AddComponent<Canvas>()->sortingOrder = 2;
    root->AddComponent<RecordingPopup>();
    GameObject* nested = UiObject("Nested", root->transform());
    nested->AddComponent<Canvas>()->sortingOrder = 3;
    GameObject* hidden = UiObject("Hidden", nested->transform());
    hidden->AddComponent<Canvas>()->sortingOrder = 7;
    hidden->SetActive(false);
    return root;
  });
  Prefab::Register("Test/PlainPopup", [](Transform* parent) {
    GameObject* root = UiObject("PlainPopup", parent);
    root->AddComponent<RecordingPopup>();
    UiObject("Nested", root->transform())->AddComponent<Canvas>()->sortingOrder = 4;
    return root;
  });
  Prefab::Register("Test/PanelLess", [](Transform* parent) {
    GameObject* root = UiObject("PanelLess", parent);
    root->AddComponent<Canvas>();
    return root;
  });
  return true;
}();

class PopupHostTest : public testing_support::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    SortingLayer::Add("Popups");
    gCleanUps = &cleanUps;
    GameObject* screen = UiObject("Screen", nullptr);
    hostCanvas = screen->AddComponent<Canvas>();
    hostCanvas->SetSortingLayerName("Popups");
    hostCanvas->sortingOrder = 10;
    // The host's own object carries no canvas; the one it sorts by is on the screen object above
    // it.
    GameObject* parent = UiObject("PopupParent", screen->transform());
    host = parent->AddComponent<PopupHost>();
    host->popupParent = parent->transform();
  }
  void TearDown() override {
    // Cleared before the base teardown, so a popup closed from then on does not write to this
    // fixture's list.
    gCleanUps = nullptr;
    PlayerTest::TearDown();
  }
  std::vector<std::string> cleanUps;
  Canvas* hostCanvas = nullptr;
  PopupHost* host = nullptr;
};

TEST_F(PopupHostTest, PopupCanvasesJoinTheHostLayerAndOnlyTheRootRises) {
  struct Row {
    const char* prefab;
    const char* canvasPath;  // "" for the popup's root
    int order;
  };
  const Row rows[] = {
      {"Test/CanvasPopup", "", 11},              // the host's order plus one
      {"Test/CanvasPopup", "Nested", 3},         // keeps its own order
      {"Test/CanvasPopup", "Nested/Hidden", 7},  // inactive, changed all the same
      {"Test/PlainPopup", "Nested", 4},          // no root canvas: nothing rises
  };
  // Each row opens a new popup on the same host, so from the second row on Open also replaces the
  // popup of the row before.
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.prefab) + " " + row.canvasPath);
    Ref<GameObject> popup = host->Open(Prefab(row.prefab));
    ASSERT_TRUE(popup);
    Transform* at = *row.canvasPath ? popup->transform()->Find(row.canvasPath) : popup->transform();
    ASSERT_NE(at, nullptr);
    Canvas* canvas = at->gameObject()->GetComponent<Canvas>();
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingLayerName(), "Popups");
    EXPECT_EQ(canvas->sortingOrder, row.order);
  }
}

// The first popup must go through its overridden Close; destroying its object directly would leave
// the list empty.
TEST_F(PopupHostTest, OpeningASecondPopupClosesTheFirstThroughItsOwnClose) {
  Ref<GameObject> first = host->Open(Prefab("Test/CanvasPopup"));
  ASSERT_TRUE(first);
  EXPECT_TRUE(host->IsOpen());
  EXPECT_EQ(first->transform()->parent(), host->popupParent.get());
  EXPECT_EQ(first->transform()->localPosition(), Vector3(5, 6, 0));  // placed in the parent's space
  EXPECT_FLOAT_EQ(first->GetComponent<CanvasGroup>()->alpha, 1.0f);

  Ref<GameObject> second = host->Open(Prefab("Test/PlainPopup"));
  EXPECT_EQ(cleanUps, (std::vector<std::string>{"CanvasPopup(Clone)"}));
  // The old object still exists when Open returns, so a frame has to pass before its reference
  // reads as empty.
  player->RunFrames(1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  EXPECT_EQ(host->currentPopup.get(), second->GetComponent<PanelBase>());
}

// An empty prefab, an unregistered name and a missing parent must each be turned down before the
// open popup is closed; otherwise a failed Open would leave the screen with no popup.
TEST_F(PopupHostTest, RefusalsKeepTheOpenPopupAndClosingTwiceDoesNothing) {
  Ref<GameObject> open = host->Open(Prefab("Test/PlainPopup"));
  EXPECT_FALSE(host->Open(Prefab()));
  EXPECT_FALSE(host->Open(Prefab("Test/NotRegistered")));
  EXPECT_EQ(log.Count(LogType::Warning), 2);
  Ref<Transform> parent = host->popupParent;
  // A missing parent is reported as an error, unlike the two warnings for prefabs that cannot be
  // made.
  host->popupParent = nullptr;
  EXPECT_FALSE(host->Open(Prefab("Test/CanvasPopup")));
  EXPECT_EQ(log.Count(LogType::Error), 1);
  host->popupParent = parent;
  EXPECT_TRUE(host->IsOpen());
  EXPECT_TRUE(cleanUps.empty());

  // The popup closes itself: the host reports nothing open and has nothing to close.
  open->GetComponent<PanelBase>()->Close();
  player->RunFrames(1);
  EXPECT_FALSE(host->IsOpen());
  log.Clear();
  host->Close();
  host->Close();
  // The single entry comes from the popup closing itself; the two host closes add none.
  EXPECT_EQ(cleanUps.size(), 1u);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PopupHostTest, APopupWithoutAPanelIsMadeButNotTracked) {
  host->Open(Prefab("Test/PlainPopup"));
  Ref<GameObject> untracked = host->Open(Prefab("Test/PanelLess"));
  ASSERT_TRUE(untracked);
  EXPECT_EQ(cleanUps.size(), 1u);  // the previous one was closed first
  EXPECT_TRUE(log.Contains(LogType::Warning, "Test/PanelLess"));
  EXPECT_FALSE(host->IsOpen());
  // Sorting does not depend on the panel: the root canvas still gets 10 + 1 = 11.
  EXPECT_EQ(untracked->GetComponent<Canvas>()->sortingOrder, 11);
  player->RunFrames(1);
  EXPECT_TRUE(untracked);
}

TEST_F(PopupHostTest, WithoutAHostCanvasNothingIsSorted) {
  // With no canvas above the host there is no layer or order to take over, so the popup keeps its
  // own order 2.
  Object::DestroyImmediate(hostCanvas);
  Ref<GameObject> popup = host->Open(Prefab("Test/CanvasPopup"));
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->GetComponent<Canvas>()->overrideSorting);
  EXPECT_EQ(popup->GetComponent<Canvas>()->sortingOrder, 2);
}

TEST_F(PopupHostTest, PanelKeepsTheCanvasGroupItHas) {
  GameObject* go = GameObject::Create("Panel");
  // Kept inactive until the group with alpha 0 is in place, so the panel finds that group when it
  // wakes and does not add a second one.
  go->SetActive(false);
  CanvasGroup* own = go->AddComponent<CanvasGroup>();
  own->alpha = 0.0f;
  auto* panel = go->AddComponent<PanelBase>();
  go->SetActive(true);
  EXPECT_EQ(panel->canvasGroup.get(), own);
  EXPECT_EQ(go->GetComponents<CanvasGroup>().size(), 1u);
  panel->Show();
  EXPECT_FLOAT_EQ(own->alpha, 1.0f);
}

TEST_F(PopupHostTest, LauncherBindsToTheFirstActiveHostOnce) {
  GameObject* inactive = UiObject("InactiveHost", nullptr);
  inactive->AddComponent<PopupHost>();
  inactive->SetActive(false);
  auto* launcher = GameObject::Create("Button")->AddComponent<PopupLauncher>();
  // No frame has run yet, so the binding was made while the component was being added, and it
  // passed over the inactive host.
  EXPECT_EQ(launcher->host.get(), host);
  launcher->popupPrefab = Prefab("Test/PlainPopup");
  EXPECT_TRUE(launcher->Open());
  EXPECT_TRUE(host->IsOpen());
  launcher->Close();
  EXPECT_FALSE(host->IsOpen());

  // Destroys the bound host; the launcher keeps its empty reference and does not look for another.
  Object::DestroyImmediate(host->gameObject());
  EXPECT_FALSE(launcher->Open());  // not re-bound: an error, not a crash
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

}  // namespace
