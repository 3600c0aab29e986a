#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Rect, ContainsIsMinInclusiveMaxExclusive) {
  const Rect r(1, 2, 3, 4);  // x 1..4, y 2..6
  struct Case {
    Vector2 point;
    bool inside;
  };
  const Case cases[] = {{{1, 2}, true},  {{2.5f, 4}, true},    {{3.999f, 5.999f}, true}, {{4, 3}, false},
                        {{2, 6}, false}, {{0.999f, 3}, false}, {{2, 1.999f}, false},     {{4, 6}, false}};
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
  // Two rectangles sharing an edge never both hold a point on it.
  const Rect right(4, 2, 3, 4);
  EXPECT_NE(r.Contains({4, 3}), right.Contains({4, 3}));
}

TEST(Rect, OverlapsNeedsSharedArea) {
  const Rect r(0, 0, 2, 2);
  EXPECT_TRUE(r.Overlaps(Rect(1, 1, 2, 2)));
  EXPECT_TRUE(r.Overlaps(Rect(0.5f, 0.5f, 0.5f, 0.5f)));
  EXPECT_FALSE(r.Overlaps(Rect(2, 0, 1, 1))) << "touching edges";
  EXPECT_FALSE(r.Overlaps(Rect(0, 3, 1, 1)));
  // A rectangle given with negative size only counts when allowed to be turned round.
  const Rect inverted(3, 3, -2, -2);
  EXPECT_FALSE(r.Overlaps(inverted));
  EXPECT_TRUE(r.Overlaps(inverted, true));
}

TEST(Rect, EdgesCentreAndMinMax) {
  Rect r = Rect::MinMaxRect(-1, -2, 3, 4);
  EXPECT_EQ(r, Rect(-1, -2, 4, 6));
  EXPECT_EQ(r.center(), Vector2(1, 1));
  EXPECT_EQ(r.size(), Vector2(4, 6));
  r.SetXMin(0);
  EXPECT_EQ(r, Rect(0, -2, 3, 6)) << "moving one edge keeps the other";
  r.SetYMax(10);
  EXPECT_FLOAT_EQ(r.yMax(), 10.0f);
  EXPECT_FLOAT_EQ(r.yMin(), -2.0f);
  r.SetCenter({0, 0});
  EXPECT_EQ(r.center(), Vector2(0, 0));
  EXPECT_EQ(r.size(), Vector2(3, 12));
}

}  // namespace
}  // namespace engine
