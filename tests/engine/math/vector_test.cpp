/*
 * Checks vectors of two, three and four components, mostly through their own tolerant equality.
 * The first test therefore fixes how wide that tolerance is, and the later equality checks rest on
 * it. The others cover axis directions, conversions, stepping, blending, angles and indexing.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/support/MathPrinters.h"

namespace engine {
namespace {

TEST(Vector, EqualityToleratesOnlyFloatNoise) {
  EXPECT_EQ(Vector3(1, 2, 3), Vector3(1.000005f, 2, 3));
  EXPECT_NE(Vector3(1, 2, 3), Vector3(1.00002f, 2, 3));
  EXPECT_EQ(Vector2(0, 0), Vector2(5e-6f, -5e-6f));
  // Each component is off by 1e-5, a difference of length 1.4e-5, which is refused; the pair above
  // has length 7.1e-6 and passes.
  EXPECT_NE(Vector2(0, 0), Vector2(1e-5f, 1e-5f));
  EXPECT_NE(Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 2e-5f));
}

TEST(Vector, LeftHandedYUpAxes) {
  // The cross formula is the usual one; having forward as +z, with x right and y up, is what makes
  // the axes left-handed.
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_EQ(-Vector3::forward(), Vector3::back());
  EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
  EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
  EXPECT_EQ(Vector3(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
}

TEST(Vector, NormalizingATinyVectorGivesZero) {
  EXPECT_EQ(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f));
  // Dividing by so small a length would blow rounding noise up into a full unit direction.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
  Vector2 v(0, -7);
  v.Normalize();
  EXPECT_EQ(v, Vector2::down());
}

TEST(Vector, MoveTowardsStopsAtTheTarget) {
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards(Vector3(9, 0, 0), Vector3(10, 0, 0), 3.0f), Vector3(10, 0, 0));
  // Start and target coincide, so scaling the step by the distance would be 0 divided by 0.
  EXPECT_EQ(Vector3::MoveTowards(Vector3(1, 1, 1), Vector3(1, 1, 1), 3.0f), Vector3(1, 1, 1));
  // The distance is 5, so a step of 2.5 ends halfway.
  EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), Vector2(3, 4), 2.5f), Vector2(1.5f, 2));
}

TEST(Vector, LerpClampsUnlessUnclamped) {
  EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3::one(), 2.0f), Vector3::one());
  EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3::one(), -1.0f), Vector3::zero());
  EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero(), Vector3::one(), 2.0f), Vector3(2, 2, 2));
}

TEST(Vector, AnglesMagnitudesAndComponentWiseHelpers) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3(-2, 0, 0)), 180.0f);
  // A zero vector has no direction; the answer is 0 rather than NaN.
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f);
  // The length is 50, so every component shrinks to a tenth.
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 30, 40), 5.0f), Vector3(0, 3, 4));
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 3, 0), 5.0f), Vector3(0, 3, 0));
  EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
  EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
  EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 3, 4)), Vector3(1, 3, 3));
  EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 3, 4)), Vector3(2, 5, 4));
  EXPECT_EQ(2.0f * Vector3(1, 2, 3) - Vector3(1, 2, 3) / 2.0f, Vector3(1.5f, 3, 4.5f));
}

TEST(Vector, IndexingOutsideTheComponentsThrows) {
  Vector3 v(1, 2, 3);
  v[2] = 9;
  EXPECT_FLOAT_EQ(v[2], 9.0f);
  EXPECT_THROW(v[3], std::out_of_range);
  // Indices may be negative, so the lower end needs its own check.
  EXPECT_THROW(Vector2()[-1], std::out_of_range);
  EXPECT_THROW(Vector4()[4], std::out_of_range);
}

}  // namespace
}  // namespace engine
