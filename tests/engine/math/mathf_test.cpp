/*
 * Pins down float helpers with tables and single checks: rounding and conversion to int,
 * near-equality, angle wrapping, stepping, interpolation and powers of two. The smoothing tests
 * run a frame loop instead, feeding the returned value and the caller's velocity back into the
 * next call, because each result depends on both.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(Mathf, RoundHalvesToEven) {
  struct Case {
    float in;
    int out;
  };
  const Case cases[] = {{2.5f, 2},  {3.5f, 4},    {-2.5f, -2},  {-3.5f, -4}, {0.5f, 0}, {1.5f, 2},
                        {-0.5f, 0}, {2.4999f, 2}, {2.5001f, 3}, {-2.6f, -3}, {7.0f, 7}, {-0.4f, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    // Rounding -0.4 may give negative zero, which still compares equal to 0.
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
  }
}

TEST(Mathf, IntConversionsSaturateInsteadOfOverflowing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 3e9 lies above the largest 32-bit int, about 2.147e9, and a plain cast of such a float is
  // undefined in C++.
  EXPECT_EQ(Mathf::RoundToInt(3e9f), std::numeric_limits<int>::max());
  EXPECT_EQ(Mathf::FloorToInt(-3e9f), std::numeric_limits<int>::min());
  EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), std::numeric_limits<int>::max());
  EXPECT_EQ(Mathf::RoundToInt(nan), 0);
  EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
  EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
}

TEST(Mathf, Approximately) {
  struct Case {
    float a, b;
    bool equal;
  };
  // The tolerance grows with the size of the operands: a gap of 0.0005 passes at 1000, while
  // 0.00001 is refused at 1.
  const Case cases[] = {
      {1.0f, 1.0f + 5e-7f, true}, {1.0f, 1.00001f, false}, {1000.0f, 1000.0005f, true},
      {1000.0f, 1000.01f, false}, {0.0f, 0.0f, true},      {0.0f, 1e-44f, true},
      {0.0f, 1e-30f, false},      {-1.0f, 1.0f, false},    {Mathf::Epsilon, 0.0f, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  // Half of the smallest denormal is a tie between it and zero, and round-to-even picks zero.
  EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f) << "Epsilon is the smallest positive float";
}

TEST(Mathf, AnglesWrapTheShortWay) {
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  // Half a turn is equally long both ways; the positive one is expected.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
  // The result is not wrapped: 350 plus half of the 20 degree gap is 360, not 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  // A step of 50 covers the gap of 20, so the target comes back as given, 10 rather than 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
  // With length 3 the value climbs to 3 and falls back: 4 is one past the top, giving 2, and 7 is
  // one into the next cycle of 6, giving 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(7.0f, 3.0f), 1.0f);
}

TEST(Mathf, MoveTowardsStepsAndNeverPassesTheTarget) {
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  // A negative step moves away.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -1.0f), -1.0f);
}

TEST(Mathf, LerpsClampAndInverseLerpHandlesEqualEnds) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
  // 3t² - 2t³ at 0.25 is 0.1875 - 0.03125.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
  // A reversed range is not undefined: min wins.
  EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 3.0f, 1.0f), 1.0f);
  // Here 0 is under min and gives 3, whereas the 5 above is not under min but is over max and
  // gives 1.
  EXPECT_FLOAT_EQ(Mathf::Clamp(0.0f, 3.0f, 1.0f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::Max({3.0f, 9.0f, -1.0f}), 9.0f);
  EXPECT_EQ(Mathf::Min({3, 9, -1}), -1);
  EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  for (const float target : {10.0f, -10.0f}) {
    float value = 0.0f, velocity = 0.0f;
    float previousDistance = std::fabs(target);
    for (int frame = 0; frame < 300; ++frame) {
      value = Mathf::SmoothDamp(value, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
      const float distance = std::fabs(target - value);
      ASSERT_LE(distance, previousDistance) << "frame " << frame;
      // Multiplying by the target makes one test serve both signs: for a target of -10, a value of
      // -11 gives 110, which is more than 100.
      ASSERT_LE(value * target, target * target) << "overshot at frame " << frame;
      previousDistance = distance;
    }
    EXPECT_NEAR(value, target, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
  }
}

TEST(Mathf, SmoothDampHonoursMaxSpeedAndAZeroFrame) {
  float value = 0.0f, velocity = 0.0f;
  const float dt = 0.02f;
  for (int frame = 0; frame < 50; ++frame) {
    const float next = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 5.0f, dt);
    // At 5 units per second a frame of 0.02 s may cover 0.1; the extra 1% is for rounding.
    ASSERT_LE(next - value, 5.0f * dt * 1.01f);
    value = next;
  }
  // A paused frame (deltaTime 0) changes nothing and leaves the velocity a number, even at the target.
  float atTarget = 100.0f, still = 0.0f;
  EXPECT_FLOAT_EQ(Mathf::SmoothDamp(atTarget, 100.0f, still, 0.3f, Mathf::Infinity, 0.0f), 100.0f);
  EXPECT_FLOAT_EQ(still, 0.0f);
  // The value has covered about 5 of the 100 units at most, so it is still under way and the
  // paused call must keep a velocity in use.
  const float before = velocity;
  EXPECT_FLOAT_EQ(Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 5.0f, 0.0f), value);
  EXPECT_FLOAT_EQ(velocity, before);
}

TEST(Mathf, PowersOfTwo) {
  struct Case {
    int in, next, closest;
    bool isPower;
  };
  // 5 is nearer to 4 than to 8, while 6 is a tie and goes up. 1 << 30 is the largest power of two
  // an int of 32 bits holds, so the value above it stays there instead of overflowing.
  const Case cases[] = {{0, 1, 1, false},
                        {1, 1, 1, true},
                        {2, 2, 2, true},
                        {3, 4, 4, false},
                        {5, 8, 4, false},
                        {6, 8, 8, false},
                        {1000, 1024, 1024, false},
                        {-4, 1, 1, false},
                        {1 << 30, 1 << 30, 1 << 30, true},
                        {(1 << 30) + 1, 1 << 30, 1 << 30, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next) << c.in;
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest) << c.in;
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPower) << c.in;
  }
}

}  // namespace
}  // namespace engine
