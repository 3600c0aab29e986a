/*
 * Checks how a gradient turns colour keys and alpha keys into one colour at time t. A shared
 * builder gives the blend and fixed tests the same key data, so their tables differ only through
 * the mode. The last test covers default, empty, single and NaN keys.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

#include "tests/support/MathPrinters.h"

namespace engine {
namespace {

// Red to green to blue, fading in then fully opaque; keys given out of order on purpose.
Gradient ThreeColours(GradientMode mode) {
  Gradient g;
  // Alpha is full from 0.5 on while the colour still changes until 1, so the two key lists have to
  // be looked up separately.
  g.SetKeys({{Color::blue(), 1.0f}, {Color::red(), 0.0f}, {Color::green(), 0.5f}}, {{1.0f, 0.5f}, {0.0f, 0.0f}});
  g.mode = mode;
  return g;
}

TEST(Gradient, BlendInterpolatesBetweenKeysAndHoldsTheEnds) {
  const Gradient g = ThreeColours(GradientMode::Blend);
  struct Case {
    float t;
    Color expected;
  };
  // At 0.1, a fifth of the way from red at 0 to green at 0.5, the result is 0.8 red, 0.2 green and
  // 0.2 alpha.
  const Case cases[] = {
      {0.0f, {1, 0, 0, 0}}, {0.25f, {0.5f, 0.5f, 0, 0.5f}}, {0.5f, {0, 1, 0, 1}}, {0.75f, {0, 0.5f, 0.5f, 1}},
      {1.0f, {0, 0, 1, 1}}, {-3.0f, {1, 0, 0, 0}},          {4.0f, {0, 0, 1, 1}}, {0.1f, {0.8f, 0.2f, 0, 0.2f}},
  };
  for (const Case& c : cases) EXPECT_EQ(g.Evaluate(c.t), c.expected) << "t = " << c.t;
}

TEST(Gradient, FixedTakesTheFirstKeyAtOrAfterT) {
  const Gradient g = ThreeColours(GradientMode::Fixed);
  struct Case {
    float t;
    Color expected;
  };
  // At 0.51 the last alpha key has passed, so alpha holds at 1 while the colour already jumps to
  // blue.
  const Case cases[] = {
      {0.0f, {1, 0, 0, 0}}, {0.01f, {0, 1, 0, 1}}, {0.5f, {0, 1, 0, 1}},  {0.51f, {0, 0, 1, 1}},
      {1.0f, {0, 0, 1, 1}}, {2.0f, {0, 0, 1, 1}},  {-1.0f, {1, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(g.Evaluate(c.t), c.expected) << "t = " << c.t;
}

TEST(Gradient, DefaultsAndDegenerateKeys) {
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
  Gradient g;
  g.SetKeys({}, {});
  EXPECT_EQ(g.Evaluate(0.3f), Color::white());
  g.SetKeys({{Color::red(), 0.4f}}, {{0.5f, 0.9f}});
  EXPECT_EQ(g.Evaluate(0.0f), Color(1, 0, 0, 0.5f));
  EXPECT_EQ(g.Evaluate(1.0f), Color(1, 0, 0, 0.5f));
  // A NaN key is dropped rather than breaking the sort; a NaN time reads the start.
  g.SetKeys(
      {{Color::red(), 0.0f}, {Color::blue(), std::numeric_limits<float>::quiet_NaN()}, {Color::green(), 1.0f}}, {});
  EXPECT_EQ(g.colorKeys().size(), 2u);
  EXPECT_EQ(g.Evaluate(std::numeric_limits<float>::quiet_NaN()), Color::red());
}

}  // namespace
}  // namespace engine
