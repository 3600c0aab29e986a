/*
 * Checks 4x4 transforms by reaching the same point along separate routes: a matrix built from
 * position, rotation and scale must agree with the product of its factors and with the quaternion
 * applied by hand. The same cases and points then feed the inverse test, which sends each point
 * there and back. The rest covers singular matrices, projections into clip space and access by row
 * and column.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/MathPrinters.h"

namespace engine {
namespace {

using test_support::Near;
using ::testing::PrintToString;

struct TrsCase {
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
};

// No scale here has a zero component, because the inverse test needs every case to be invertible.
// The negative x scale covers mirroring.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},      {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
    {{0, 0, 0}, {0, 0, 30}, {1, 1, 1}},     {{-4, 0.5f, 9}, {30, 45, 60}, {2, 0.5f, 3}},
    {{1, 1, 1}, {0, 0, -2.5f}, {-1, 1, 1}}, {{10, -20, 5}, {80, -120, 15}, {0.1f, 0.1f, 0.1f}},
};

const Vector3 kPoints[] = {{0, 0, 0}, {1, 0, 0}, {0.3f, -2, 5}, {-7, 4, 0.25f}};

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
  for (const TrsCase& c : kTrsCases) {
    const Quaternion rotation = Quaternion::Euler(c.euler);
    const Matrix4x4 m = Matrix4x4::TRS(c.position, rotation, c.scale);
    // The rightmost factor acts first on a point, so this order scales before it rotates and
    // moves.
    EXPECT_EQ(m, Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(c.scale));
    for (const Vector3& p : kPoints) {
      const Vector3 expected = c.position + rotation * Vector3::Scale(c.scale, p);
      EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-4f)) << PrintToString(c.euler);
      EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-4f));
      // A direction ignores the position, so the expected value leaves it out.
      EXPECT_TRUE(Near(m.MultiplyVector(p), rotation * Vector3::Scale(c.scale, p), 1e-4f));
      const Vector4 full = m * Vector4(p, 1.0f);
      EXPECT_TRUE(Near(Vector3(full), expected, 1e-4f));
      // The bottom row is 0, 0, 0, 1, so w stays 1 and a divide by w changes nothing; that is why
      // the point methods above agree.
      EXPECT_FLOAT_EQ(full.w, 1.0f);
    }
  }
}

TEST(Matrix4x4, InverseUndoesTheTransform) {
  for (const TrsCase& c : kTrsCases) {
    const Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
    const Matrix4x4 inverse = m.inverse();
    EXPECT_EQ(m * inverse, Matrix4x4::identity()) << PrintToString(c.euler);
    for (const Vector3& p : kPoints)
      EXPECT_TRUE(Near(inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f)) << PrintToString(c.euler);
  }
  // A perspective matrix has a different bottom row, so an inverse that handles only scale,
  // rotation and translation would fail here.
  const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
  EXPECT_EQ(projection * projection.inverse(), Matrix4x4::identity());
}

TEST(Matrix4x4, SingularInverseIsZero) {
  const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
  EXPECT_FLOAT_EQ(flat.determinant(), 0.0f);
  EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
  EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
}

TEST(Matrix4x4, ProjectionsMapTheViewVolumeToClipSpace) {
  // OpenGL convention: the camera looks down -z; near maps to -1 and far to +1.
  const Matrix4x4 perspective = Matrix4x4::Perspective(90, 2.0f, 1, 100);
  EXPECT_TRUE(Near(perspective.MultiplyPoint({0, 0, -1}), {0, 0, -1}, 1e-5f));
  EXPECT_TRUE(Near(perspective.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-4f));
  // At 90 degrees the top edge of the view sits at y = distance; the side at x = distance * aspect.
  EXPECT_TRUE(
      Near(perspective.MultiplyPoint({20, 10, -10}), {1, 1, perspective.MultiplyPoint({0, 0, -10}).z}, 1e-5f));

  const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 10);
  EXPECT_TRUE(Near(ortho.MultiplyPoint({-4, -3, -0.5f}), {-1, -1, -1}, 1e-5f));
  EXPECT_TRUE(Near(ortho.MultiplyPoint({4, 3, -10}), {1, 1, 1}, 1e-5f));
  // Orthographic depth is linear and -5.25 is midway between -0.5 and -10, so it lands on 0.
  EXPECT_TRUE(Near(ortho.MultiplyPoint3x4({0, 0, -5.25f}), {0, 0, 0}, 1e-5f));
}

TEST(Matrix4x4, RowsColumnsAndTranspose) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 3});
  EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
  EXPECT_EQ(m.GetRow(3), Vector4(0, 0, 0, 1));
  EXPECT_EQ(m.GetPosition(), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(m(0, 3), 1.0f);
  // Index 13 is 3 * 4 + 1: column 3, row 1, the y of the position.
  EXPECT_FLOAT_EQ(m[13], 2.0f) << "column-major storage";
  EXPECT_EQ(m.transpose().GetRow(3), m.GetColumn(3));
  EXPECT_EQ(m.transpose().transpose(), m);
  m.SetColumn(3, {5, 6, 7, 1});
  EXPECT_EQ(m.MultiplyPoint3x4(Vector3::zero()), Vector3(5, 6, 7));
  m.SetRow(0, {1, 0, 0, 0});
  EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 0));
  EXPECT_THROW(m.GetColumn(4), std::out_of_range);
  EXPECT_THROW(m.SetRow(-1, {}), std::out_of_range);
}

}  // namespace
}  // namespace engine
