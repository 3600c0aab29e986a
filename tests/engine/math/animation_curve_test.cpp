#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/Debug.h"

namespace engine {
namespace {

// The text bender's default curve: humps at 0.25 and 0.75, flat tangents.
AnimationCurve Humps() {
  return AnimationCurve({{0.0f, 0.0f}, {0.25f, 2.0f}, {0.5f, 0.0f}, {0.75f, 2.0f}, {1.0f, 0.0f}});
}

TEST(AnimationCurve, HermiteHitsKeysAndBlendsBetweenThem) {
  const AnimationCurve humps = Humps();
  struct Case {
    float t, value;
  };
  // With flat tangents a segment is smoothstep: 0.5 at its middle, 0.15625 at a quarter.
  const Case cases[] = {{0.0f, 0.0f},   {0.25f, 2.0f},      {0.5f, 0.0f},   {1.0f, 0.0f},
                        {0.125f, 1.0f}, {0.0625f, 0.3125f}, {0.875f, 1.0f}, {0.3125f, 1.6875f}};
  for (const Case& c : cases) EXPECT_NEAR(humps.Evaluate(c.t), c.value, 1e-5f) << "t = " << c.t;
}

TEST(AnimationCurve, TangentsAreScaledByTheSegmentDuration) {
  // Slope 2 leaving a key, over a segment two units long, back to the same value with a flat end:
  // at the middle h10 * (2 * 2) = 0.125 * 4.
  const AnimationCurve curve({{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, 0.0f, 0.0f}});
  EXPECT_NEAR(curve.Evaluate(1.0f), 0.5f, 1e-6f);
  // Incoming slope on the right key: -h11 * m1 at the middle.
  const AnimationCurve incoming({{0.0f, 0.0f}, {4.0f, 0.0f, 1.0f, 0.0f}});
  EXPECT_NEAR(incoming.Evaluate(2.0f), -0.125f * 4.0f, 1e-6f);
  // Linear keeps matching tangents: a straight line whatever the span.
  const AnimationCurve line = AnimationCurve::Linear(1.0f, 10.0f, 5.0f, 2.0f);
  for (float t : {1.0f, 2.0f, 3.3f, 5.0f}) EXPECT_NEAR(line.Evaluate(t), 10.0f - 2.0f * (t - 1.0f), 1e-5f) << t;
  // An infinite tangent steps.
  const AnimationCurve step({{0.0f, 1.0f, 0.0f, std::numeric_limits<float>::infinity()}, {1.0f, 5.0f}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
  struct Case {
    WrapMode mode;
    float t, value;
  };
  // A line from (1, 0) to (3, 2): one unit of value per unit of time.
  const Case cases[] = {
      {WrapMode::Clamp, 0.0f, 0.0f},        {WrapMode::Clamp, 9.0f, 2.0f},    {WrapMode::ClampForever, -9.0f, 0.0f},
      {WrapMode::ClampForever, 3.5f, 2.0f}, {WrapMode::Default, 4.0f, 2.0f},  {WrapMode::Loop, 3.5f, 0.5f},
      {WrapMode::Loop, 0.5f, 1.5f},         {WrapMode::Loop, 7.25f, 0.25f},   {WrapMode::PingPong, 3.5f, 1.5f},
      {WrapMode::PingPong, 0.5f, 0.5f},     {WrapMode::PingPong, 5.5f, 0.5f}, {WrapMode::PingPong, 6.0f, 1.0f},
  };
  for (const Case& c : cases) {
    AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 2.0f);
    curve.preWrapMode = c.mode;
    curve.postWrapMode = c.mode;
    EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-5f) << "mode " << static_cast<int>(c.mode) << ", t = " << c.t;
  }
  // Before and after are independent.
  AnimationCurve mixed = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  mixed.preWrapMode = WrapMode::Loop;
  EXPECT_NEAR(mixed.Evaluate(-0.25f), 0.75f, 1e-5f);
  EXPECT_NEAR(mixed.Evaluate(1.25f), 1.0f, 1e-5f);
}

TEST(AnimationCurve, FactoriesAndDegenerateCurves) {
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
  EXPECT_FLOAT_EQ(AnimationCurve({{2.0f, 7.0f}}).Evaluate(-100.0f), 7.0f);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 10.0f);
  EXPECT_NEAR(ease.Evaluate(1.0f), 5.0f, 1e-5f);
  EXPECT_NEAR(ease.Evaluate(0.5f), 1.5625f, 1e-5f);
  EXPECT_EQ(AnimationCurve::EaseInOut(1.0f, 3.0f, 1.0f, 9.0f).length(), 1);
  EXPECT_EQ(AnimationCurve::Linear(1.0f, 3.0f, 1.0f, 9.0f).length(), 1);
  const AnimationCurve flat = AnimationCurve::Constant(0.0f, 1.0f, 4.0f);
  for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f}) EXPECT_FLOAT_EQ(flat.Evaluate(t), 4.0f);
  EXPECT_FLOAT_EQ(Humps().Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(AnimationCurve, KeysStaySortedAndUniqueInTime) {
  LogCapture log;
  AnimationCurve curve(
      {{1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 99.0f}, {std::numeric_limits<float>::quiet_NaN(), 5.0f}});
  ASSERT_EQ(curve.length(), 2);
  EXPECT_FLOAT_EQ(curve[0].time, 0.0f);
  EXPECT_FLOAT_EQ(curve[1].value, 1.0f) << "the first of two keys at one time is kept";
  EXPECT_EQ(log.Count(LogType::Warning), 1);

  EXPECT_EQ(curve.AddKey(0.5f, 0.5f), 1);
  EXPECT_EQ(curve.AddKey(0.5f, 7.0f), -1);
  EXPECT_EQ(curve.AddKey(2.0f, 2.0f), 3);
  // Moving the key at 0.5 past the key at 1.0 re-sorts it.
  EXPECT_EQ(curve.MoveKey(1, {1.5f, 3.0f}), 2);
  EXPECT_FLOAT_EQ(curve[2].value, 3.0f);
  // Onto an occupied time: the old time stays.
  EXPECT_EQ(curve.MoveKey(2, {1.0f, 4.0f}), 2);
  EXPECT_FLOAT_EQ(curve[2].time, 1.5f);
  EXPECT_FLOAT_EQ(curve[2].value, 4.0f);

  EXPECT_EQ(curve.MoveKey(9, {0.0f, 0.0f}), -1);
  curve.RemoveKey(-1);
  EXPECT_EQ(log.Count(LogType::Error), 2);
  EXPECT_EQ(curve.length(), 4);
  curve.RemoveKey(0);
  EXPECT_FLOAT_EQ(curve[0].time, 1.0f);
}

}  // namespace
}  // namespace engine
