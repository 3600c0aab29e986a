/*
 * Checks the text that ItemDescriptionText composes from an asset and optional stats, and how
 * TooltipManager shows, places, sizes and hides such text. The first two tests need only a bare
 * Player and compare descriptionText. The others share the tooltip that the fixture builds, which
 * hover handlers reach through TooltipManager::Instance. Showing and hiding act at once, but the
 * panel is placed during a frame, so position checks set the mouse, run a frame and then read the
 * anchored position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/input/InputDriver.h"
#include "engine/text/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/core/data/InfoAsset.h"
#include "tessivane/core/interface/TooltipManager.h"
#include "tessivane/core/widgets/ItemDescriptionText.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/TooltipTesting.h"

using namespace engine;
using namespace tessivane::core;

namespace {

TEST(ItemDescriptionTextTest, BuildsTitleSeparatorStatsAndDescriptionInOrder) {
  Player player;
  struct Row {
    const char* displayName;
    const char* description;
    // An empty optional becomes a null stats pointer in SetItem, which leaves out the whole block
    // from "Item:" to "Health:".
    std::optional<ItemStatsRecord> stats;
    std::string text;
  };
  // The expected text shows where each value goes: 1 is health, 2 attack, 3 defence and 5 speed,
  // while "unread" and the 4 must not turn up anywhere.
  const ItemStatsRecord stats{"unread", "iron blade", 1, 2, 3, 4, 5};
  // The text is built from parts: a name gives its bold title and a newline, one more newline
  // always follows, then come the stats, and a description brings two newlines of its own. So a
  // row with only "Sharp." has three newlines before it, and a wholly empty row still has one.
  // Only the first letter of the item name is raised, also when it takes two bytes in UTF-8, and
  // the later E keeps its case. That literal is split because E would otherwise be read as another
  // hex digit of the escape.
  const Row rows[] = {
      {"Sword", "Sharp.", stats,
       "<b>Sword</b>\n\nItem: Iron blade\nAttack: 2\nDefence: 3\nSpeed: 5\nHealth: 1\n\nSharp."},
      {"", "Sharp.", std::nullopt, "\n\n\nSharp."},
      {"", "", std::nullopt, "\n"},
      {"Sword", "", std::nullopt, "<b>Sword</b>\n\n"},
      {"", "", ItemStatsRecord{"", "x", 0, -1, 0, 9, 0}, "\nItem: X\nAttack: -1\nDefence: 0\nSpeed: 0\nHealth: 0"},
      {"", "", ItemStatsRecord{"", "", 7, 0, 0, 0, 0}, "\nItem: \nAttack: 0\nDefence: 0\nSpeed: 0\nHealth: 7"},
      {"", "",
       ItemStatsRecord{"",
                       "\xC3\xA9p\xC3\xA9"
                       "E",
                       0, 0, 0, 0, 0},
       "\nItem: \xC3\x89p\xC3\xA9"
       "E\nAttack: 0\nDefence: 0\nSpeed: 0\nHealth: 0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    auto* asset = ScriptableObject::CreateInstance<InfoAsset>();
    asset->displayName = row.displayName;
    asset->description = row.description;
    auto* hover = GameObject::Create("Icon")->AddComponent<ItemDescriptionText>();
    hover->SetItem(asset, row.stats ? &*row.stats : nullptr);
    EXPECT_EQ(hover->descriptionText, row.text);
    // The Ref is taken while the asset is alive, so that SetItem can afterwards be given a
    // reference to a destroyed object instead of the raw pointer.
    Ref<InfoAsset> destroyed = asset;
    Object::DestroyImmediate(asset);
    hover->SetItem(destroyed, nullptr);  // a destroyed asset keeps the previous text
    EXPECT_EQ(hover->descriptionText, row.text);
  }
}

// Compares only the start and the end of the text with the look's constants, so it holds with and
// without the stats in between.
TEST(ItemDescriptionTextTest, TitleAndDescriptionLeadAreTheLookDisplaysTexts) {
  Player player;
  namespace look = tessivane::appearance;
  auto* asset = ScriptableObject::CreateInstance<InfoAsset>();
  asset->displayName = "Sword";
  asset->description = "Sharp.";
  const ItemStatsRecord stats{"unread", "blade", 1, 2, 3, 4, 5};
  // The cast gives both list elements the same type; with a plain nullptr the element type of the
  // braced list could not be deduced.
  for (const ItemStatsRecord* given : {&stats, static_cast<const ItemStatsRecord*>(nullptr)}) {
    auto* hover = GameObject::Create("Icon")->AddComponent<ItemDescriptionText>();
    hover->SetItem(asset, given);
    const std::string& text = hover->descriptionText;
    const std::string title = std::string(look::kTooltipOpening) + "Sword" + std::string(look::kTooltipClosing);
    const std::string description = std::string(look::kTooltipSeparator) + "Sharp.";
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with the title.
    EXPECT_EQ(text.rfind(title, 0), 0u) << text;
    // This has to stop the test: with a text shorter than the description the unsigned subtraction
    // below would wrap and substr would throw.
    ASSERT_GE(text.size(), description.size()) << text;
    EXPECT_EQ(text.substr(text.size() - description.size()), description) << text;
  }
}

// Gives each test a fresh player and one tooltip. The base SetUp comes first because the tooltip's
// objects need the running player, and the member is a plain pointer that owns nothing.
class TooltipTest : public testing_support::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    tooltip = MakeTooltip("Tooltip");
  }
  TooltipManager* MakeTooltip(const std::string& name) {
    return testing_support::MakeTooltipManager(nullptr, nullptr, name);
  }
  TooltipManager* tooltip = nullptr;
};

TEST_F(TooltipTest, FollowsThePointerAtTheOffsetWhileShown) {
  EXPECT_EQ(TooltipManager::Instance.get(), tooltip);
  EXPECT_FALSE(tooltip->tooltipRoot->activeSelf());
  InputDriver::SetMousePosition(Vector2(100, 200));
  player->RunFrames(1);
  EXPECT_EQ(tooltip->tooltipRect->anchoredPosition(), Vector2::zero());  // hidden: not placed

  tooltip->Show("Sword");
  EXPECT_TRUE(tooltip->tooltipRoot->activeSelf());
  EXPECT_EQ(tooltip->tooltipLabel->text(), "Sword");
  player->RunFrames(1);
  // The overlay canvas covers the 1280 x 720 screen with its pivot in the middle.
  EXPECT_EQ(tooltip->tooltipRect->anchoredPosition(), Vector2(100 - 640 + 15, 200 - 360 - 15));
  // The middle of the screen maps to the canvas origin, so only the offset of 15 right and 15 down
  // remains.
  InputDriver::SetMousePosition(Vector2(640, 360));
  player->RunFrames(1);
  EXPECT_EQ(tooltip->tooltipRect->anchoredPosition(), Vector2(15, -15));

  tooltip->Hide();
  EXPECT_FALSE(tooltip->tooltipRoot->activeSelf());
}

// A long text near the screen's corners: the panel grows with its text and stays on the canvas,
// standing above the pointer where below it there is no room.
TEST_F(TooltipTest, ThePanelFitsItsTextAndStaysOnTheCanvas) {
  auto* panel = dynamic_cast<RectTransform*>(tooltip->tooltipRoot->transform());
  // With the pivot at the top left, the anchored position is that corner and the panel extends
  // right and down from it.
  panel->SetPivot(Vector2(0, 1));
  panel->SetSizeDelta(Vector2(300, 60));
  // A label that stretches with the panel, inside a margin, as the services scene builds it.
  GameObject* labelObject = GameObject::Create("Stretched label", panel);
  auto* label = labelObject->AddComponent<RectTransform>();
  // Replaces the label made by the fixture, so Show must measure this one.
  tooltip->tooltipLabel = labelObject->AddComponent<CanvasRichText>();
  tooltip->tooltipLabel->SetFontSize(18);
  label->SetAnchorMin(Vector2(0, 0));
  label->SetAnchorMax(Vector2(1, 1));
  // With the anchors at the panel's corners the size is relative: the label is 20 units smaller
  // each way, so a panel 300 wide leaves 280 for the text.
  label->SetSizeDelta(Vector2(-20, -20));
  std::string text = "Spark";
  for (int line = 0; line < 8; ++line) text += "\nA line of the skill's description";
  tooltip->Show(text);
  // Asks for the text height at the label's present width. It must exceed the starting height of
  // 60, or the growth check below would prove nothing; the 20 added there is the margin.
  const float needed = tooltip->tooltipLabel->GetPreferredValues(label->rect().width).y;
  EXPECT_GT(needed, 60.0f);
  EXPECT_NEAR(panel->rect().height, needed + 20.0f, 0.5f);

  const Rect canvas = tooltip->canvasRect->rect();
  struct Case {
    Vector2 pointer;
    bool above;
  };
  // The canvas spans -360 to 360 in height, so a pointer at y 20 lies at -340 with only 20 units
  // below it, and the panel must stand above. The two cases at x 1275 leave 5 units to the right,
  // so the panel must also move left.
  for (const Case& test :
       {Case{{100, 700}, false}, Case{{640, 20}, true}, Case{{1275, 5}, true}, Case{{1275, 715}, false}}) {
    SCOPED_TRACE(std::to_string(test.pointer.x) + ", " + std::to_string(test.pointer.y));
    InputDriver::SetMousePosition(test.pointer);
    player->RunFrames(1);
    const Vector2 at = panel->anchoredPosition();
    // The rect is relative to the pivot; adding the anchored position brings it into canvas
    // coordinates, where it can be compared with the canvas edges.
    const Rect shown(at.x + panel->rect().x, at.y + panel->rect().y, panel->rect().width, panel->rect().height);
    EXPECT_GE(shown.xMin(), canvas.xMin());
    EXPECT_LE(shown.xMax(), canvas.xMax());
    EXPECT_GE(shown.yMin(), canvas.yMin());
    EXPECT_LE(shown.yMax(), canvas.yMax());
    const float pointerY = test.pointer.y - 360.0f;
    // The panel counts as above only if its bottom edge is higher than the pointer.
    EXPECT_EQ(shown.yMin() > pointerY, test.above);
  }
}

TEST_F(TooltipTest, ASecondTooltipDestroysItsOwnObject) {
  TooltipManager* second = MakeTooltip("Tooltip 2");
  // A Ref turns false once its object is destroyed, which a raw pointer could not show. The frame
  // run next lets the destruction take effect.
  Ref<GameObject> secondObject = second->gameObject();
  player->RunFrames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(TooltipManager::Instance.get(), tooltip);
}

// A hovered object that goes with its scene never ends its hover: the tooltip must not outlive it.
TEST_F(TooltipTest, AnUnloadingSceneHidesTheTooltip) {
  SceneManager::RegisterScene("TooltipTest.Next", [] {});
  tooltip->Show("Sword");
  player->RunFrames(1);
  SceneManager::LoadScene("TooltipTest.Next");
  player->RunFrames(1);
  EXPECT_EQ(TooltipManager::Instance.get(), tooltip);
  EXPECT_FALSE(tooltip->tooltipRoot->activeSelf());
  tooltip->Show("Shield");  // and it still works afterwards
  EXPECT_TRUE(tooltip->tooltipRoot->activeSelf());
}

TEST_F(TooltipTest, HoverShowsTheItemTextAndAnEmptyTextChangesNothing) {
  auto* asset = ScriptableObject::CreateInstance<InfoAsset>();
  asset->displayName = "Shield";
  auto* icon = GameObject::Create("Icon")->AddComponent<ItemDescriptionText>();
  // Never given an item, so it has no text to show.
  auto* empty = GameObject::Create("Empty")->AddComponent<ItemDescriptionText>();
  icon->SetItem(asset, nullptr);

  empty->OnHoverStart();
  EXPECT_FALSE(tooltip->tooltipRoot->activeSelf());
  icon->OnHoverStart();
  EXPECT_TRUE(tooltip->tooltipRoot->activeSelf());
  EXPECT_EQ(tooltip->tooltipLabel->text(), icon->descriptionText);
  // Hovering an object without text while another text is up must neither hide nor replace it.
  empty->OnHoverStart();
  EXPECT_EQ(tooltip->tooltipLabel->text(), icon->descriptionText);
  icon->OnHoverEnd();
  EXPECT_FALSE(tooltip->tooltipRoot->activeSelf());

  Object::DestroyImmediate(tooltip->gameObject());
  icon->OnHoverStart();  // no tooltip: nothing happens
  icon->OnHoverEnd();
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

}  // namespace
