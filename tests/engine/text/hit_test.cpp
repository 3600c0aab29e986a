#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/text/TextHitTest.h"
#include "tests/support/TextLabelTesting.h"

using namespace engine;
using testing_support::MakeLabel;

namespace {

// Overlay canvas: screen coordinates are world coordinates. The label's origin sits at (100, 200).
const Matrix4x4 kPlaced = Matrix4x4::Translate({100, 200, 0});
// Applies the same offset as kPlaced and must be changed together with it. Local (2, -5) becomes
// screen (102, 195).
Vector3 Screen(float localX, float localY) { return {localX + 100, localY + 200, 0}; }

struct PointCase {
  // Local to the label, whose text starts at x 0 and runs down from y 0.
  float x, y;
  int character;     // visible only
  int anyCharacter;  // spaces too
  int word;
};

class CharacterAndWordHits : public ::testing::TestWithParam<PointCase> {};

// "ab cd": cells a [0,5) b [5,10) space [10,15) c [15,20) d [20,25), all y [-10,0).
TEST_P(CharacterAndWordHits, FindTheElementUnderThePoint) {
  const PointCase& c = GetParam();
  auto label = MakeLabel("ab cd");
  const TextInfo& info = label->textInfo();
  const Vector3 p = Screen(c.x, c.y);
  EXPECT_EQ(FindIntersectingCharacter(info, kPlaced, p, nullptr, true), c.character) << c.x << "," << c.y;
  // The last argument decides whether only visible characters count. At x 12, in the space, the
  // call above gives -1 and this one gives 2.
  EXPECT_EQ(FindIntersectingCharacter(info, kPlaced, p, nullptr, false), c.anyCharacter) << c.x << "," << c.y;
  EXPECT_EQ(FindIntersectingWord(info, kPlaced, p, nullptr), c.word) << c.x << "," << c.y;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CharacterAndWordHits,
    ::testing::Values(PointCase{0, -10, 0, 0, 0},                                   // bottom-left corner: inside
                      PointCase{2, -5, 0, 0, 0}, PointCase{5, -5, 1, 1, 0},         // shared edge: the right one
                      PointCase{4.99f, -5, 0, 0, 0}, PointCase{12, -5, -1, 2, -1},  // between the words
                      PointCase{15, -5, 3, 3, 1}, PointCase{25, -5, -1, -1, -1},    // right edge of the last
                      PointCase{2, 0, -1, -1, -1},                                  // top edge
                      PointCase{2, -10.01f, -1, -1, -1}, PointCase{-0.01f, -5, -1, -1, -1}));

TEST(HitTest, NearestCharacterAndWord) {
  auto label = MakeLabel("ab cd");
  const TextInfo& info = label->textInfo();
  // Distance is measured to the edges of the cells: x 12 is 2 from the end of b at 10 and 3 from
  // the start of c at 15. At x 13 the distances swap and c wins.
  EXPECT_EQ(FindNearestCharacter(info, kPlaced, Screen(12, -5), nullptr, true), 1);
  EXPECT_EQ(FindNearestCharacter(info, kPlaced, Screen(12.5f, -5), nullptr, true), 1);  // a tie: the first
  EXPECT_EQ(FindNearestCharacter(info, kPlaced, Screen(13, -5), nullptr, true), 3);
  // With spaces counted, the point lies inside the space itself.
  EXPECT_EQ(FindNearestCharacter(info, kPlaced, Screen(12, -5), nullptr, false), 2);
  EXPECT_EQ(FindNearestCharacter(info, kPlaced, Screen(40, 30), nullptr, true), 4);
  // The words cover [0, 10) and [15, 25), so the middle of the gap is at 12.5.
  EXPECT_EQ(FindNearestWord(info, kPlaced, Screen(12.4f, -5), nullptr), 0);
  EXPECT_EQ(FindNearestWord(info, kPlaced, Screen(12.6f, -5), nullptr), 1);
  // A single space has neither a visible character nor a word, so there is nothing to be nearest
  // to.
  auto empty = MakeLabel(" ");
  EXPECT_EQ(FindNearestCharacter(empty->textInfo(), kPlaced, Screen(0, 0), nullptr, true), -1);
  EXPECT_EQ(FindNearestWord(empty->textInfo(), kPlaced, Screen(0, 0), nullptr), -1);
}

TEST(HitTest, LinesAreBandsFromDescenderToAscender) {
  auto label = MakeLabel("ab\ncd\n");
  const TextInfo& info = label->textInfo();
  struct Case {
    float y;
    int line;
  };
  // The closing line break opens an empty third line, so the bands are 0 to -10, -10 to -20 and
  // -20 to -30. A shared edge belongs to the line above it, and the top edge of the first line
  // misses. The x of 500, far right of the text, shows that only the height counts.
  const Case cases[] = {{0, -1}, {-0.01f, 0}, {-10, 0}, {-10.01f, 1}, {-25, 2}, {-30, 2}, {-30.01f, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(FindIntersectingLine(info, kPlaced, Screen(500, c.y), nullptr), c.line) << c.y;
}

TEST(HitTest, LinksAreHitOnTheirVisibleCharacters) {
  // "go here now": the link covers x [15, 35).
  auto label = MakeLabel("go <link=a>here</link> now <link=b>x y</link>");
  const TextInfo& info = label->textInfo();
  struct Case {
    float x;
    int link;
  };
  // The second link covers x at [60, 65), a space and y at [70, 75). A point at 67 is between its
  // two visible characters and misses.
  const Case cases[] = {{14.9f, -1}, {15, 0}, {34.9f, 0}, {35, -1}, {60, 1}, {67, -1}, {72, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(FindIntersectingLink(info, kPlaced, Screen(c.x, -5), nullptr), c.link) << c.x;
}

TEST(HitTest, HiddenCharactersAreNotHit) {
  auto label = MakeLabel("ab cd <link=x>ef</link>");
  label->SetMaxVisibleCharacters(4);
  // The limit reaches the character info only through a new layout, so this must come before the
  // checks.
  label->ForceMeshUpdate();
  const TextInfo& info = label->textInfo();
  // Four visible characters are a, b, the space and c. x 22 falls on d, the first hidden one,
  // which is still found when invisible characters count.
  EXPECT_EQ(FindIntersectingCharacter(info, kPlaced, Screen(22, -5), nullptr, true), -1);
  EXPECT_EQ(FindIntersectingCharacter(info, kPlaced, Screen(22, -5), nullptr, false), 4);
  EXPECT_EQ(FindIntersectingWord(info, kPlaced, Screen(17, -5), nullptr), 1);  // its visible half
  EXPECT_EQ(FindIntersectingLink(info, kPlaced, Screen(32, -5), nullptr), -1);
}

TEST(HitTest, RectangleTestIncludesItsMinEdges) {
  auto label = MakeLabel("", 10, {200, 50});
  const Rect rect = label->rect();
  struct Case {
    float x, y;
    bool inside;
  };
  // The rectangle spans x 0 to 200 and y -50 to 0, as its origin is the top-left corner. The left
  // and bottom edges are inside, the right and top edges are not.
  const Case cases[] = {{0, -50, true}, {199.9f, -0.1f, true}, {200, -10, false}, {10, 0, false}, {-1, -10, false}};
  for (const Case& c : cases)
    EXPECT_EQ(IsIntersectingRectTransform(rect, kPlaced, Screen(c.x, c.y), nullptr), c.inside) << c.x << "," << c.y;
}

// A perspective camera at (0, 0, -20) looking along +z, on a 400 x 300 viewport at (10, 20).
ScreenCamera MakeCamera() {
  // The shift puts the camera at the origin, and the flip of z then makes points ahead of it
  // negative, as the projection expects. A point at world z 5 goes to 25 and then to -25.
  Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Translate({0, 0, 20});
  return {Matrix4x4::Perspective(60, 400.0f / 300.0f, 0.1f, 100) * view, Rect(10, 20, 400, 300)};
}

// Goes the opposite way to the hit test: local to world to clip space, then the divide by w and
// the stretch from -1..1 to the viewport. A centred point has nx 0 and lands at x 10 + 200 = 210.
// The point must not lie in the camera's own plane, where w is 0.
Vector3 Project(const ScreenCamera& camera, const Matrix4x4& localToWorld, Vector3 local) {
  Vector3 world = localToWorld.MultiplyPoint3x4(local);
  Vector4 clip = camera.worldToClip * Vector4(world.x, world.y, world.z, 1);
  float nx = clip.x / clip.w, ny = clip.y / clip.w;
  const Rect& r = camera.pixelRect;
  return {r.x + (nx + 1) * 0.5f * r.width, r.y + (ny + 1) * 0.5f * r.height, 0};
}

TEST(HitTest, ThroughACameraOntoATurnedLabel) {
  // The pivot in the middle moves the origin to the rectangle's centre, so it spans x -100 to 100
  // and y -25 to 25.
  auto label = MakeLabel("ab cd", 10, {200, 50}, {0.5f, 0.5f});
  const TextInfo& info = label->textInfo();
  const ScreenCamera camera = MakeCamera();
  const Matrix4x4 placed = Matrix4x4::TRS({3, 2, 5}, Quaternion::Euler(10, 35, 0), {0.2f, 0.2f, 0.2f});
  // Cells run from x = -100; y from 15 to 25.
  struct Case {
    float x, y;
    int character;
  };
  // With cells 5 wide from -100, these points fall on a, b, the space, c and beyond the end of d
  // at -75.
  const Case cases[] = {{-97.5f, 20, 0}, {-92.5f, 24, 1}, {-87.5f, 20, -1}, {-82.5f, 16, 3}, {-70, 20, -1}};
  for (const Case& c : cases) {
    Vector3 screen = Project(camera, placed, {c.x, c.y, 0});
    EXPECT_EQ(FindIntersectingCharacter(info, placed, screen, &camera, true), c.character) << c.x;
  }
  EXPECT_TRUE(IsIntersectingRectTransform(label->rect(), placed, Project(camera, placed, {90, -20, 0}), &camera));
  EXPECT_FALSE(IsIntersectingRectTransform(label->rect(), placed, Project(camera, placed, {101, 0, 0}), &camera));
}

TEST(HitTest, ALabelSeenEdgeOnIsNeverHit) {
  auto label = MakeLabel("ab");
  // Turned by 90 degrees, the label's plane runs along the line of sight, so there is no single
  // point where the two meet. The screen point lies on the label's own line and still misses.
  const Matrix4x4 edgeOn = Matrix4x4::TRS({100, 200, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 1});
  EXPECT_EQ(FindIntersectingCharacter(label->textInfo(), edgeOn, {100, 195, 0}, nullptr, false), -1);
  EXPECT_FALSE(IsIntersectingRectTransform(label->rect(), edgeOn, {100, 195, 0}, nullptr));
  // A scale of zero cannot be inverted, so no screen point leads back to a place on the label.
  const Matrix4x4 collapsed = Matrix4x4::Scale({0, 0, 0});
  EXPECT_EQ(FindIntersectingLine(label->textInfo(), collapsed, {0, 0, 0}, nullptr), -1);
}

}  // namespace
