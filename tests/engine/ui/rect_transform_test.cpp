/*
 * Checks the arithmetic of rectangles anchored to a parent: size, position, corners, edge helpers,
 * reparenting, the root canvas and screen point queries. Most tests start from one 200 x 100
 * parent centred on a 1280 x 720 canvas, so its lower left corner is at (540, 310) in world space.
 * Values are set through one view of the rectangle, such as offsets or world position, and read
 * back through another, which shows that the views stay in step.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiTest;

namespace engine {
// It stands in the namespace of Rect because the test library finds printers by argument-dependent
// lookup; a failed comparison then shows the four numbers.
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "Rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
}  // namespace engine

namespace {

class RectTransformTest : public UiTest {
 protected:
  // A 200 x 100 parent centred in the canvas: its rectangle is (-100, -50, 200, 100).
  RectTransform* Parent() {
    auto* p = GameObject::Create("parent", root())->AddComponent<RectTransform>();
    p->SetSizeDelta({200, 100});
    return p;
  }
};

// Anchors and pivot are fractions of the parent and of the rectangle itself. The expected rect is
// relative to the pivot, and the expected local position is that pivot seen from the parent's.
struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect rect;
  Vector2 localPosition;
};

TEST_F(RectTransformTest, RectAndPositionFollowAnchorsAndPivot) {
  // The parent runs from (-100, -50) to (100, 50). For the lower left corner the anchor is (-100,
  // -50), and adding (10, 5) gives (-90, -45). With stretched anchors sizeDelta is added to the
  // parent's size: 200 - 20 = 180 and 100 - 10 = 90. The top strip has its pivot on its upper
  // edge, so its rect starts at -30 and its pivot sits at 50 - 5 = 45.
  const AnchorCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {50, 20}, {0, 0}, {-25, -10, 50, 20}, {0, 0}},
      {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {50, 20}, {10, 5}, {0, 0, 50, 20}, {-90, -45}},
      {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -10}, {0, 0}, {-90, -45, 180, 90}, {0, 0}},
      {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, 30}, {0, -5}, {-100, -30, 200, 30}, {0, 45}},
      {"lower right, pivot right", {1, 0}, {1, 0}, {1, 0}, {40, 40}, {-10, 10}, {-40, 0, 40, 40}, {90, -40}},
  };
  RectTransform* parent = Parent();
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* rt = GameObject::Create(c.name, parent)->AddComponent<RectTransform>();
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(rt->rect(), c.rect);
    EXPECT_EQ(Vector2(rt->localPosition().x, rt->localPosition().y), c.localPosition);
  }
}

TEST_F(RectTransformTest, WorldCornersGoRoundFromBottomLeft) {
  RectTransform* parent = Parent();  // centred on the 1280 x 720 canvas, so its origin is (640, 360)
  RectTransform* rt = MakeRect("r", parent, 10, 5, 50, 20);
  std::array<Vector3, 4> corners;
  rt->GetWorldCorners(corners);
  // The first corner is the parent's corner plus the offset: 540 + 10 and 310 + 5. The order goes
  // on to top left, top right and bottom right.
  EXPECT_EQ(corners[0], Vector3(550, 315, 0));
  EXPECT_EQ(corners[1], Vector3(550, 335, 0));
  EXPECT_EQ(corners[2], Vector3(600, 335, 0));
  EXPECT_EQ(corners[3], Vector3(600, 315, 0));
}

TEST_F(RectTransformTest, StretchedChildFollowsParentResizeKeepingItsOffsets) {
  RectTransform* parent = Parent();
  auto* child = GameObject::Create("child", parent)->AddComponent<RectTransform>();
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({1, 1});
  child->SetOffsetMin({10, 10});
  child->SetOffsetMax({-10, -20});
  // sizeDelta is offsetMax minus offsetMin: -10 - 10 = -20 and -20 - 10 = -30. The offsets are
  // what stays fixed when the parent grows, so the size follows it.
  EXPECT_EQ(child->sizeDelta(), Vector2(-20, -30));
  EXPECT_EQ(child->rect().size(), Vector2(180, 70));
  auto* grandchild = MakeRect("grandchild", child, 0, 0, 10, 10);

  parent->SetSizeDelta({300, 200});
  EXPECT_EQ(child->rect().size(), Vector2(280, 170));
  EXPECT_EQ(child->offsetMin(), Vector2(10, 10));
  EXPECT_EQ(child->offsetMax(), Vector2(-10, -20));
  // The grandchild stays on its parent's lower left corner as that corner moves.
  EXPECT_EQ(grandchild->position(), Vector3(640 - 150 + 10, 360 - 100 + 10, 0));
}

TEST_F(RectTransformTest, SizeAndEdgeHelpers) {
  RectTransform* parent = Parent();
  auto* rt = GameObject::Create("r", parent)->AddComponent<RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 0});
  // The anchors span the parent's 200 units, so a width of 150 is stored as a sizeDelta of -50.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
  EXPECT_EQ(rt->sizeDelta().x, -50.0f);
  EXPECT_EQ(rt->rect().width, 150.0f);

  // Naming an edge moves both anchors of that axis onto it, here from 0 to 1 in y; the horizontal
  // stretch set above is not part of the call.
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
  EXPECT_EQ(rt->anchorMin().y, 1.0f);
  EXPECT_EQ(rt->anchorMax().y, 1.0f);
  // Its top edge sits 10 below the parent's top (at 50 in the parent's space).
  std::array<Vector3, 4> corners;
  rt->GetLocalCorners(corners);
  EXPECT_FLOAT_EQ(rt->localPosition().y + corners[1].y, 40.0f);
  EXPECT_FLOAT_EQ(rt->rect().height, 30.0f);
}

TEST_F(RectTransformTest, MovingThroughTransformUpdatesAnchoredPosition) {
  RectTransform* parent = Parent();
  RectTransform* rt = MakeRect("r", parent, 10, 5, 50, 20);
  rt->SetPosition(Vector3(600, 400, 0));
  // MakeRect anchors to the parent's lower left corner, so the anchored position is the world
  // position less (540, 310), which is (60, 90).
  EXPECT_EQ(rt->anchoredPosition(), Vector2(600 - 640 + 100, 400 - 360 + 50));
}

TEST_F(RectTransformTest, ReparentingKeepsAnchoredValuesOrWorldPosition) {
  RectTransform* a = Parent();
  RectTransform* b = MakeRect("b", root(), 0, 0, 400, 400);
  RectTransform* kept = MakeRect("kept", a, 10, 5, 50, 20);
  kept->SetParent(b, false);
  EXPECT_EQ(kept->anchoredPosition(), Vector2(10, 5));
  EXPECT_EQ(kept->position(), Vector3(10, 5, 0)) << "b's lower left corner is the canvas corner";

  RectTransform* moved = MakeRect("moved", a, 10, 5, 50, 20);
  const Vector3 before = moved->position();
  // With true the world position (550, 315) is held and the anchored values are worked out anew.
  // As b's corner is at the origin, they come out as the same numbers.
  moved->SetParent(b, true);
  EXPECT_EQ(moved->position(), before);
  EXPECT_EQ(moved->anchoredPosition(), Vector2(before.x, before.y));
}

TEST_F(RectTransformTest, AddedRectTransformStartsAtItsAnchor) {
  RectTransform* parent = Parent();
  GameObject* go = GameObject::Create("plain", parent);
  go->transform()->SetLocalScale({2, 2, 2});
  auto* rt = go->AddComponent<RectTransform>();
  // Adding a RectTransform makes it the object's transform, taking over the local scale that was
  // set before.
  EXPECT_EQ(go->transform(), rt);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(rt->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(rt->position(), Vector3(640, 360, 0));
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenAtItsScale) {
  RectTransform* rt = canvas->rectTransform();
  EXPECT_EQ(rt->rect(), Rect(-640, -360, 1280, 720));
  EXPECT_EQ(rt->position(), Vector3(640, 360, 0));

  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {640, 480};
  scaler->matchWidthOrHeight = 0.5f;  // between 2x (width) and 1.5x (height): sqrt(3)
  // Handle applies the scale at once, without a frame. Halfway is a geometric mean, sqrt(2 * 1.5),
  // so the canvas becomes about 739 units wide, and width times scale is still the 1280 pixels of
  // the screen.
  scaler->Handle();
  EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(3.0f), 1e-5f);
  EXPECT_NEAR(rt->rect().width * canvas->scaleFactor(), 1280.0f, 1e-3f);

  Screen::SetResolution(1920, 1080, false);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(rt->rect().height * canvas->scaleFactor(), 1080.0f, 1e-3f);
  EXPECT_EQ(rt->position(), Vector3(960, 540, 0));
}

TEST_F(RectTransformTest, ScreenPointToLocalPointOnOverlay) {
  RectTransform* parent = Parent();
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, {650, 370}, nullptr, local));
  EXPECT_EQ(local, Vector2(10, 10));

  // Turned a quarter round, the rectangle's x axis points up the screen.
  parent->SetLocalEulerAngles({0, 0, 90});
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, {640, 380}, nullptr, local));
  EXPECT_NEAR(local.x, 20.0f, 1e-4f);
  EXPECT_NEAR(local.y, 0.0f, 1e-4f);

  // Seen edge on, there is no point of the plane under the pointer.
  parent->SetLocalEulerAngles({0, 90, 0});
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, {640, 380}, nullptr, local));
}

TEST_F(RectTransformTest, ContainsIncludesLowerAndLeftEdgesOnly) {
  RectTransform* rt = MakeRect("r", root(), 100, 100, 50, 50);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {100, 100}));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {149.9f, 149.9f}));
  // The upper and right edges are left out, so a point on the border of two adjoining rectangles
  // belongs to just one of them.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {150, 120}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {99.9f, 120}));
}

}  // namespace
