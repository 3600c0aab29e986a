/*
 * Checks rotations mainly by what they do to vectors or by a same-rotation comparison, since q and
 * -q describe the same turn. One table of angles, gimbal-locked entries included, feeds both the
 * test of the Euler order and the round trip back to angles. The later tests cover products,
 * blends along the short arc, limited steps and facing a direction.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "tests/support/MathPrinters.h"

namespace engine {
namespace {

using test_support::Near;
using test_support::SameRotation;
using ::testing::PrintToString;

// Angles (degrees) covering the ordinary range, negative and large inputs, and the gimbal-locked
// x = +-90 with turns about both y and z.
const Vector3 kAngles[] = {
    {0, 0, 0},       {90, 0, 0},   {0, 90, 0},      {0, 0, 90},      {30, 45, 60},   {-30, 200, 10},
    {10, -20, -170}, {45, 0, 180}, {179, 1, 2},     {89.9f, 10, 20}, {90, 30, 0},    {90, 30, 40},
    {-90, 30, 40},   {270, 15, 5}, {720, 360, -90}, {5, 350, 355},   {60, 120, 240}, {-89.99f, 0, 45},
};

TEST(Quaternion, EulerAppliesZThenXThenY) {
  const Vector3 probes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3f, -0.7f, 0.5f}};
  for (const Vector3& a : kAngles) {
    const Quaternion q = Quaternion::Euler(a);
    // The rightmost factor acts first, so a product written y, x, z turns about z first.
    const Quaternion byAxes = Quaternion::AngleAxis(a.y, Vector3::up()) *
                              Quaternion::AngleAxis(a.x, Vector3::right()) *
                              Quaternion::AngleAxis(a.z, Vector3::forward());
    EXPECT_TRUE(SameRotation(q, byAxes)) << PrintToString(a);
    for (const Vector3& v : probes) {
      // Turning the vector one axis at a time shows that composing quaternions and rotating
      // vectors follow the same order.
      const Vector3 stepwise = Quaternion::AngleAxis(a.y, Vector3::up()) *
                               (Quaternion::AngleAxis(a.x, Vector3::right()) *
                                (Quaternion::AngleAxis(a.z, Vector3::forward()) * v));
      EXPECT_TRUE(Near(q * v, stepwise, 1e-5f)) << PrintToString(a);
    }
  }
}

TEST(Quaternion, KnownRotationsOfTheAxes) {
  // These fix the sign of a positive turn in the left-handed axes: about y it takes forward to
  // right, about x it tips forward down.
  EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right(), 1e-6f));
  EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down(), 1e-6f));
  EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up(), 1e-6f));
  EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90).eulerAngles(), Vector3(0, 0, 90), 1e-4f));
  // 180 about x reads back as the equivalent 180 about y and z.
  EXPECT_TRUE(Near(Quaternion::Euler(180, 0, 0).eulerAngles(), Vector3(0, 180, 180), 1e-3f));
}

TEST(Quaternion, EulerAnglesRoundTripInRange) {
  for (const Vector3& a : kAngles) {
    const Quaternion q = Quaternion::Euler(a);
    const Vector3 e = q.eulerAngles();
    for (float component : {e.x, e.y, e.z}) {
      EXPECT_GE(component, 0.0f) << PrintToString(a);
      // The strict bound matters because a tiny negative angle plus 360 rounds to exactly 360 in a
      // float.
      EXPECT_LT(component, 360.0f) << PrintToString(a);
    }
    // Rotations are compared, not angles, because several triples can describe one turn: 179, 1, 2
    // equals 1, 181, 182.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-6f))
        << PrintToString(a) << " read back as " << PrintToString(e);
  }
}

TEST(Quaternion, EulerAnglesReadBackTheAnglesGivenWhenUnambiguous) {
  // Each x stays within 90 degrees of level (300 counts as -60) and the other angles are already
  // in 0 to 360, so only one triple fits.
  const Vector3 cases[] = {{30, 45, 60}, {10, 340, 190}, {300, 120, 5}, {89, 10, 20}};
  for (const Vector3& a : cases)
    EXPECT_TRUE(Near(Quaternion::Euler(a).eulerAngles(), a, 2e-3f)) << PrintToString(a);
  // Locked: the turn about z is folded into y.
  EXPECT_TRUE(Near(Quaternion::Euler(90, 30, 40).eulerAngles(), Vector3(90, 350, 0), 2e-2f));
  // Looking up, the two turns add, 30 + 40 = 70; in the line above they subtract, 30 - 40 = -10,
  // read as 350.
  EXPECT_TRUE(Near(Quaternion::Euler(270, 30, 40).eulerAngles(), Vector3(270, 70, 0), 2e-2f));
}

TEST(Quaternion, ProductInverseAndAngle) {
  const Quaternion a = Quaternion::Euler(30, 45, 60), b = Quaternion::Euler(-10, 80, 5);
  EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::identity()));
  EXPECT_TRUE(Near((a * b) * Vector3(1, 2, 3), a * (b * Vector3(1, 2, 3)), 1e-5f));
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 70, 0)), 70.0f, 1e-3f);
  // The dot product of a rotation with itself can round to just above 1, where an unclamped acos
  // would give NaN.
  EXPECT_FLOAT_EQ(Quaternion::Angle(a, a), 0.0f);
  // A zero axis names no direction to turn about, so the angle is ignored.
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::identity());
  EXPECT_NE(a, b);
}

TEST(Quaternion, SlerpAndLerpHitTheirEndpointsAndTakeTheShortArc) {
  const Quaternion from = Quaternion::Euler(0, 10, 0), to = Quaternion::Euler(0, 100, 0);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.0f), from));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 1.0f), to));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.5f), Quaternion::Euler(0, 55, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 7.0f), to)) << "t is clamped";
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, to, 1.0f), to));
  // -to is the same rotation; the blend must not swing the long way round.
  const Quaternion negated(-to.x, -to.y, -to.z, -to.w);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, negated, 0.5f), Quaternion::Euler(0, 55, 0)));
  // At the midpoint a normalised lerp matches slerp by symmetry; at other values of t the two can
  // differ.
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, negated, 0.5f), Quaternion::Euler(0, 55, 0)));
  // Equal ends have no angle between them, and the plain slerp formula would divide by the sine of
  // that zero.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, from, 0.3f), from));
}

TEST(Quaternion, RotateTowardsLimitsTheStep) {
  const Quaternion from = Quaternion::identity(), to = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30.0f), Quaternion::Euler(0, 30, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 120.0f), to));
}

TEST(Quaternion, LookRotationPointsForwardAlongTheDirection) {
  struct Case {
    Vector3 forward, up;
  };
  // Forward need not be a unit vector, and the wanted up need not be at right angles to it. Two
  // cases have forward parallel to up, where up gives no hint about the roll, so only the forward
  // check applies to them.
  const Case cases[] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}, {{1, 2, 3}, {0, 1, 0}},
                        {{0, 1, 0}, {0, 1, 0}}, {{0, -5, 0}, {0, 1, 0}}, {{2, 0, 1}, {1, 1, 0}}};
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized(), 1e-5f)) << PrintToString(c.forward);
    const Vector3 up = q * Vector3::up();
    // The rotated up stays in the plane of forward and the wanted up, on its side.
    if (Vector3::Cross(c.up, c.forward).sqrMagnitude() > 1e-6f) {
      // The cross product is normal to the plane of forward and the wanted up, so a dot product of
      // zero puts the rotated up in that plane.
      EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.forward, c.up).normalized()), 0.0f, 1e-5f);
      EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
    }
  }
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

}  // namespace
}  // namespace engine
