// The customisation screen's tab: its three looks, hover only while not selected, and the click
// event through the UI event system.

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "tessivane/appearance/TabButton.h"
#include "tests/support/UiFixture.h"

namespace {

using engine::GameObject;
using tessivane::appearance::TabButton;

class TabButtonTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The tab covers (100, 100)-(300, 150) of the screen.
    tabObject = MakeImage("Tab", root(), 100, 100, 200, 50)->gameObject();
    tab = tabObject->AddComponent<TabButton>();
    tab->normalObject = GameObject::Create("Normal", tabObject->transform());
    tab->hoverObject = GameObject::Create("Hover", tabObject->transform());
    tab->selectedObject = GameObject::Create("Selected", tabObject->transform());
    player->Frame();
  }
  // Which looks are active: normal, hover, selected.
  std::vector<bool> Looks() const {
    return {tab->normalObject->activeSelf(), tab->hoverObject->activeSelf(), tab->selectedObject->activeSelf()};
  }

  GameObject* tabObject = nullptr;
  TabButton* tab = nullptr;
};

TEST_F(TabButtonTest, ExactlyOneLookIsActiveForEachState) {
  // Start refreshed the tab without hover: the normal look alone.
  EXPECT_EQ(Looks(), (std::vector<bool>{true, false, false}));
  struct Case {
    bool selected;
    bool hovered;
    std::vector<bool> looks;
  };
  const Case cases[] = {
      {false, false, {true, false, false}},
      {false, true, {false, true, false}},
      {true, false, {false, false, true}},
      {true, true, {false, false, true}},
  };
  for (const Case& c : cases) {
    tab->selected = c.selected;
    tab->Refresh(c.hovered);
    EXPECT_EQ(Looks(), c.looks) << "selected " << c.selected << ", hovered " << c.hovered;
  }
  // Missing looks are skipped.
  engine::Object::Destroy(tab->hoverObject.get());
  player->Frame();
  tab->SetSelected(false);
  tab->Refresh(true);
  EXPECT_FALSE(tab->normalObject->activeSelf());
}

TEST_F(TabButtonTest, PointerHoverChangesOnlyAnUnselectedTab) {
  PointAt({200, 125});
  EXPECT_EQ(Looks(), (std::vector<bool>{false, true, false}));
  PointAt({600, 600});
  EXPECT_EQ(Looks(), (std::vector<bool>{true, false, false}));

  tab->SetSelected(true);
  PointAt({200, 125});
  EXPECT_EQ(Looks(), (std::vector<bool>{false, false, true}));
  PointAt({600, 600});
  EXPECT_EQ(Looks(), (std::vector<bool>{false, false, true}));
}

TEST_F(TabButtonTest, ClickInvokesListenersInOrder) {
  std::vector<int> calls;
  tab->Clicked.AddListener([&] { calls.push_back(1); });
  tab->Clicked.AddListener([&] { calls.push_back(2); });
  ClickAt({200, 125});
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  // A click elsewhere reaches no tab.
  ClickAt({600, 600});
  EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
