/*
 * Checks how rows and columns place their children, and when a changed layout is worked out again.
 * A shared fixture builds one column of three children whose numbers are chosen for sums by hand;
 * tests then change its switches, size or children, trigger a layout and compare places measured
 * from the group's top left corner. Layout can be triggered in three ways: a forced rebuild, a
 * frame, or a forced canvas update.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiTest;

namespace {

struct Placed {
  float left, top, width, height;
};

// A child's place measured from its group's top left corner.
Placed PlaceOf(const RectTransform* child, const RectTransform* group) {
  // Both rectangles are relative to their own pivots, and the child's local position is its pivot
  // seen from the group's. Adding and subtracting them cancels the pivots out, as long as the
  // child hangs directly under the group, unscaled and unturned. The top is measured downwards
  // although y points up.
  const Rect c = child->rect();
  const Rect g = group->rect();
  return {child->localPosition().x + c.xMin() - g.xMin(), g.yMax() - (child->localPosition().y + c.yMax()), c.width,
          c.height};
}

// The tolerance is needed because shared-out room gives thirds, which the tables write with four
// decimals.
void ExpectPlaced(const Placed& got, const Placed& want) {
  EXPECT_NEAR(got.left, want.left, 1e-3f);
  EXPECT_NEAR(got.top, want.top, 1e-3f);
  EXPECT_NEAR(got.width, want.width, 1e-3f);
  EXPECT_NEAR(got.height, want.height, 1e-3f);
}

class LayoutTest : public UiTest {
 protected:
  // A 200 x 300 column with padding 10 left and right, 5 top and bottom, 4 between children of
  // preferred heights 20, 30 and 40 (minimum 10 each) and a fixed width of 50.
  void SetUp() override {
    UiTest::SetUp();
    group = MakeRect("group", root(), 0, 0, 200, 300);
    column = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->padding = {10, 10, 5, 5};
    column->spacing = 4;
    for (float h : {20.0f, 30.0f, 40.0f}) {
      RectTransform* child = MakeRect("child", group, 0, 0, 50, 10);
      auto* e = child->gameObject()->AddComponent<LayoutElement>();
      e->SetMinHeight(10);
      e->SetPreferredHeight(h);
      children.push_back(child);
    }
  }
  void Rebuild() { LayoutRebuilder::ForceRebuildLayoutImmediate(group); }

  RectTransform* group = nullptr;
  VerticalLayoutGroup* column = nullptr;
  std::vector<RectTransform*> children;
};

TEST_F(LayoutTest, ColumnPlacesChildrenByPaddingSpacingAndExpansion) {
  struct Case {
    const char* name;
    bool controlWidth, expandWidth, expandHeight;
    TextAnchor alignment;
    float groupHeight;
    Placed want[3];
  };
  // The first case stacks tops at 5, 5 + 20 + 4 = 29 and 29 + 30 + 4 = 63. In the second, 300 -
  // 108 = 192 is left over, 64 for each child. In the third, the 98 high block is centred in 290:
  // 5 + 96 = 101, and left is 10 + (180 - 50) / 2 = 75. In the last, 62 units lie between the
  // minimum 30 and the preferred 90, so a child gets its minimum plus 32/60 of the difference: 10
  // + 10 * 0.5333 = 15.3333.
  const Case cases[] = {
      {"preferred heights, full width",
       true,
       true,
       false,
       TextAnchor::UpperLeft,
       300,
       {{10, 5, 180, 20}, {10, 29, 180, 30}, {10, 63, 180, 40}}},
      {"surplus shared by forced expansion",
       true,
       true,
       true,
       TextAnchor::UpperLeft,
       300,
       {{10, 5, 180, 84}, {10, 93, 180, 94}, {10, 191, 180, 104}}},
      {"own width, centred block",
       false,
       false,
       false,
       TextAnchor::MiddleCenter,
       300,
       {{75, 101, 50, 20}, {75, 125, 50, 30}, {75, 159, 50, 40}}},
      {"too little room: between minimum and preferred",
       true,
       true,
       false,
       TextAnchor::UpperLeft,
       80,
       {{10, 5, 180, 15.3333f}, {10, 24.3333f, 180, 20.6667f}, {10, 49, 180, 26}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    column->childControlWidth = c.controlWidth;
    column->childForceExpandWidth = c.expandWidth;
    column->childForceExpandHeight = c.expandHeight;
    column->childAlignment = c.alignment;
    group->SetSizeDelta({200, c.groupHeight});
    // The column writes the sizes it controls into the children, so they are reset; otherwise the
    // third case would start from the 180 wide children of the second.
    for (RectTransform* child : children) child->SetSizeDelta({50, 10});
    Rebuild();
    for (int i = 0; i < 3; ++i) ExpectPlaced(PlaceOf(children[static_cast<std::size_t>(i)], group), c.want[i]);
  }
}

TEST_F(LayoutTest, IgnoredAndInactiveChildrenTakeNoPlace) {
  column->childForceExpandHeight = false;
  children[0]->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  children[1]->gameObject()->SetActive(false);
  Rebuild();
  // The last child starts at the top padding: the two left out take neither height nor the spacing
  // that would follow them.
  ExpectPlaced(PlaceOf(children[2], group), {10, 5, 180, 40});
}

TEST_F(LayoutTest, FitterSizesTheColumnToItsChildren) {
  column->childForceExpandHeight = false;
  auto* fitter = group->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Rebuild();
  EXPECT_FLOAT_EQ(group->rect().height, 5 + 20 + 4 + 30 + 4 + 40 + 5);
  EXPECT_FLOAT_EQ(column->preferredHeight(), 108);
  // The minimum counts padding and spacing too: 5 + 10 + 4 + 10 + 4 + 10 + 5.
  EXPECT_FLOAT_EQ(column->minHeight(), 48);
}

TEST_F(LayoutTest, MarkedRebuildsRunOnceAfterLateUpdateAndOnForcedCanvasUpdate) {
  column->childForceExpandHeight = false;
  player->Frame();  // the group's first layout
  ExpectPlaced(PlaceOf(children[1], group), {10, 29, 180, 30});

  // A preferred size changed: the group re-lays itself out by the end of the frame.
  children[0]->gameObject()->GetComponent<LayoutElement>()->SetPreferredHeight(50);
  ExpectPlaced(PlaceOf(children[1], group), {10, 29, 180, 30});
  // The setter only marked the group, so the old place still held just above. This frame runs the
  // layout, and the second child moves down to 5 + 50 + 4 = 59.
  player->Frame();
  ExpectPlaced(PlaceOf(children[1], group), {10, 59, 180, 30});

  // A new row, marked through its parent: Canvas::ForceUpdateCanvases lays it out at once.
  RectTransform* extra = MakeRect("extra", group, 0, 0, 50, 10);
  extra->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(10);
  Canvas::ForceUpdateCanvases();
  ExpectPlaced(PlaceOf(extra, group), {10, 5 + 50 + 4 + 30 + 4 + 40 + 4, 180, 10});
}

TEST_F(LayoutTest, RowLaysChildrenLeftToRight) {
  RectTransform* rowRect = MakeRect("row", root(), 0, 400, 300, 40);
  auto* row = rowRect->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 10;
  row->childForceExpandWidth = false;
  std::vector<RectTransform*> cells;
  for (float w : {30.0f, 60.0f}) {
    RectTransform* cell = MakeRect("cell", rowRect, 0, 0, 10, 10);
    cell->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(w);
    cells.push_back(cell);
  }
  cells[1]->gameObject()->GetComponent<LayoutElement>()->SetFlexibleWidth(1);
  LayoutRebuilder::ForceRebuildLayoutImmediate(rowRect);
  // The row has no padding, so 300 - 30 - 10 = 260 remains for the second cell: its preferred 60
  // and the whole surplus of 200. The first cell has no flexible width and keeps its 30.
  ExpectPlaced(PlaceOf(cells[0], rowRect), {0, 0, 30, 40});
  ExpectPlaced(PlaceOf(cells[1], rowRect), {40, 0, 260, 40});  // the flexible cell takes the rest
}

}  // namespace
