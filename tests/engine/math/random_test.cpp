/*
 * Checks a generator whose state is shared and static: each draw advances the one stream, so every
 * test seeds it first and depends on the order of its draws. Sequence tests compare exact values,
 * while range tests draw thousands of values and check bounds and coverage.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Reseeds the shared generator, so the position of any earlier stream is lost.
std::vector<uint32_t> Draw(int seed, int count) {
  Random::InitState(seed);
  std::vector<uint32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(Random::NextUInt());
  return out;
}

TEST(Random, SameSeedSameSequence) {
  EXPECT_EQ(Draw(42, 100), Draw(42, 100));
  EXPECT_NE(Draw(42, 100), Draw(43, 100));
  EXPECT_NE(Draw(0, 100), Draw(-1, 100));

  Random::InitState(7);
  // A braced list is evaluated from left to right, so both arrays draw in the same order; function
  // arguments would not promise that.
  const std::array<float, 3> first{Random::Range(-95.0f, 95.0f), Random::value(),
                                   static_cast<float>(Random::Range(0, 20))};
  Random::InitState(7);
  const std::array<float, 3> second{Random::Range(-95.0f, 95.0f), Random::value(),
                                    static_cast<float>(Random::Range(0, 20))};
  EXPECT_EQ(first, second);
}

TEST(Random, SavedStateResumesTheStream) {
  Random::InitState(5);
  Random::NextUInt();
  // Taken after one draw, so the saved state is a point within the stream and not just the seed.
  const Random::State saved = Random::state();
  const uint32_t next = Random::NextUInt();
  Random::SetState(saved);
  EXPECT_EQ(Random::NextUInt(), next);
  // The all-zero state would only ever give zeros; it is replaced by a seeded one.
  Random::SetState(Random::State{});
  // One draw may properly be 0, so two are combined.
  EXPECT_NE(Random::NextUInt() | Random::NextUInt(), 0u);
}

TEST(Random, IntRangeExcludesTheUpperBoundAndReachesEveryValue) {
  Random::InitState(1);
  struct Case {
    int min, max;
  };
  for (const Case c : {Case{0, 19}, Case{0, 255}, Case{-5, 5}, Case{0, 2}}) {
    // One counter per value; the upper bound is left out, so -5 to 5 needs ten.
    std::vector<int> hits(static_cast<std::size_t>(c.max - c.min), 0);
    for (int i = 0; i < 20000; ++i) {
      const int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      ++hits[static_cast<std::size_t>(v - c.min)];
    }
    // Even with 255 values, 20000 draws give each about 78 hits, so an empty counter points to a
    // value that is out of reach.
    for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_GT(hits[i], 0) << c.min + static_cast<int>(i);
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  // The full int span does not overflow.
  for (int i = 0; i < 100; ++i) Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

TEST(Random, FloatRangeAndValueStayWithinBothBounds) {
  Random::InitState(2);
  float low = 1, high = 0;
  for (int i = 0; i < 50000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    low = std::min(low, v);
    high = std::max(high, v);
    // In so narrow a band, rounding while scaling a draw could push the result past a bound.
    const float r = Random::Range(0.995f, 1.005f);
    ASSERT_GE(r, 0.995f);
    ASSERT_LE(r, 1.005f);
    const float reversed = Random::Range(1.0f, -1.0f);
    ASSERT_GE(reversed, -1.0f);
    ASSERT_LE(reversed, 1.0f);
  }
  EXPECT_LT(low, 0.001f);
  EXPECT_GT(high, 0.999f);
  EXPECT_FLOAT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, GeometricDraws) {
  Random::InitState(3);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + 1e-6f);
    const Color c = Random::ColorHSV(0, 1, 0.5f, 1, 0.5f, 1);
    for (float channel : {c.r, c.g, c.b}) {
      ASSERT_GE(channel, 0.0f);
      ASSERT_LE(channel, 1.0f);
    }
    ASSERT_FLOAT_EQ(c.a, 1.0f);
    // The value in HSV equals the largest of the three colour channels, so its lower limit shows
    // up there.
    ASSERT_GE(c.maxColorComponent(), 0.5f - 1e-6f) << "value is at least 0.5";
  }
}

}  // namespace
}  // namespace engine
