/*
 * Builds, reads, multiplies and inverts 4x4 float matrices. The builders for translation,
 * rotation, scale and projection each return a new matrix for callers to chain with operator*, and
 * MultiplyPoint sends a point through the matrix-vector product before dividing by w. The
 * determinant and the inverse both start from one set of 2x2 minors worked out in double, and
 * narrow to float only at the end.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Guards the row and column accessors, where index 4 would reach m[16], past the end of the array.
// The call operator and operator[] make no such check.
void CheckIndex(int index) {
  if (index < 0 || index > 3) throw std::out_of_range("Matrix4x4 row or column index out of range");
}

}  // namespace

Vector4 Matrix4x4::GetColumn(int index) const {
  CheckIndex(index);
  // A column is contiguous: column 2 is m[8] to m[11].
  const float* c = m + index * 4;
  return {c[0], c[1], c[2], c[3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
  CheckIndex(index);
  // Entries of a row lie four apart: row 1 is m[1], m[5], m[9], m[13].
  return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
  CheckIndex(index);
  float* c = m + index * 4;
  c[0] = column.x;
  c[1] = column.y;
  c[2] = column.z;
  c[3] = column.w;
}

void Matrix4x4::SetRow(int index, Vector4 row) {
  CheckIndex(index);
  m[index] = row.x;
  m[4 + index] = row.y;
  m[8 + index] = row.z;
  m[12 + index] = row.w;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 result = Rotate(rotation);
  // Multiplying the first three columns of the rotation by x, y and z gives R * S without a full
  // product; scaling rows instead would give S * R. Column 3 is still (0, 0, 0, 1), so writing the
  // position there completes T * R * S.
  for (int row = 0; row < 3; ++row) {
    result.m[row] *= scale.x;
    result.m[4 + row] *= scale.y;
    result.m[8 + row] *= scale.z;
  }
  result.m[12] = position.x;
  result.m[13] = position.y;
  result.m[14] = position.z;
  return result;
}

Matrix4x4 Matrix4x4::Translate(Vector3 position) {
  Matrix4x4 result = identity();
  result.m[12] = position.x;
  result.m[13] = position.y;
  result.m[14] = position.z;
  return result;
}

// Expects a unit quaternion; any other length distorts the result. For (0, 0, 0.7071, 0.7071), zz
// and wz are both 1, so the first column is (0, 1, 0): a 90 degree turn taking x to y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  const float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
  const float xx = q.x * x, yy = q.y * y, zz = q.z * z;
  const float xy = q.x * y, xz = q.x * z, yz = q.y * z;
  const float wx = q.w * x, wy = q.w * y, wz = q.w * z;
  return {{1.0f - (yy + zz), xy + wz, xz - wy, 0.0f},
          {xy - wz, 1.0f - (xx + zz), yz + wx, 0.0f},
          {xz + wy, yz - wx, 1.0f - (xx + yy), 0.0f},
          {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
  Matrix4x4 result;
  result.m[0] = scale.x;
  result.m[5] = scale.y;
  result.m[10] = scale.z;
  // The matrix starts as all zeros, so w needs its own 1 to survive the product.
  result.m[15] = 1.0f;
  return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 result = identity();
  // Each axis is scaled and shifted so its bounds land on -1 and 1. With left 0 and right 800 the
  // scale is 0.0025 and the shift -1, so x = 800 gives 1. Each pair of bounds must differ, or this
  // divides by zero.
  result(0, 0) = 2.0f / (right - left);
  result(1, 1) = 2.0f / (top - bottom);
  result(2, 2) = -2.0f / (zFar - zNear);
  result(0, 3) = -(right + left) / (right - left);
  result(1, 3) = -(top + bottom) / (top - bottom);
  result(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return result;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  // Half the angle spans centre to top edge: 90 degrees gives tan(45) = 1, so the cotangent is 1.
  const float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 result;
  result(0, 0) = cotangent / aspect;
  result(1, 1) = cotangent;
  // With near 1 and far 3 these two entries are -2 and -3. A point at z = -1 gets z = -1 and w =
  // 1, and one at z = -3 gets z = 3 and w = 3, so the divide yields -1 and 1.
  result(2, 2) = (zFar + zNear) / (zNear - zFar);
  result(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
  // Makes w equal to -z, the distance in front of the camera; (3, 3) must stay 0 for that.
  result(3, 2) = -1.0f;
  return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
  const Vector4 clip = *this * Vector4(point, 1.0f);
  if (clip.w == 0.0f) return {clip.x, clip.y, clip.z};
  const float inverseW = 1.0f / clip.w;
  return {clip.x * inverseW, clip.y * inverseW, clip.z * inverseW};
}

namespace {

// The 2x2 minors of the top two and bottom two rows, shared by the determinant and the inverse.
struct Minors {
  // The s values come from rows 0 and 1, the c values from rows 2 and 3. In the determinant each s
  // meets the c of the two columns it leaves out: s0 uses columns 0 and 1, c5 columns 2 and 3.
  double s0, s1, s2, s3, s4, s5, c5, c4, c3, c2, c1, c0;
  explicit Minors(const Matrix4x4& a) {
    // Widening first makes each product of two floats exact in double, which limits the loss when
    // nearly equal products cancel.
    auto e = [&a](int row, int column) { return static_cast<double>(a(row, column)); };
    s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
  }
  double Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

float Matrix4x4::determinant() const { return static_cast<float>(Minors(*this).Determinant()); }

Matrix4x4 Matrix4x4::inverse() const {
  const Minors k(*this);
  const double det = k.Determinant();
  // Only an exact zero counts as singular, so a tiny determinant still yields very large entries.
  // NaN or infinity also returns the zero matrix.
  if (det == 0.0 || !std::isfinite(det)) return zero();
  const double d = 1.0 / det;
  auto e = [this](int row, int column) { return static_cast<double>((*this)(row, column)); };
  Matrix4x4 r;
  // Each value passed in is an entry of the adjugate, already transposed; columns 0 and 1 use the
  // c minors, columns 2 and 3 the s minors.
  auto set = [&r, d](int row, int column, double value) { r(row, column) = static_cast<float>(value * d); };
  set(0, 0, e(1, 1) * k.c5 - e(1, 2) * k.c4 + e(1, 3) * k.c3);
  set(0, 1, -e(0, 1) * k.c5 + e(0, 2) * k.c4 - e(0, 3) * k.c3);
  set(0, 2, e(3, 1) * k.s5 - e(3, 2) * k.s4 + e(3, 3) * k.s3);
  set(0, 3, -e(2, 1) * k.s5 + e(2, 2) * k.s4 - e(2, 3) * k.s3);
  set(1, 0, -e(1, 0) * k.c5 + e(1, 2) * k.c2 - e(1, 3) * k.c1);
  set(1, 1, e(0, 0) * k.c5 - e(0, 2) * k.c2 + e(0, 3) * k.c1);
  set(1, 2, -e(3, 0) * k.s5 + e(3, 2) * k.s2 - e(3, 3) * k.s1);
  set(1, 3, e(2, 0) * k.s5 - e(2, 2) * k.s2 + e(2, 3) * k.s1);
  set(2, 0, e(1, 0) * k.c4 - e(1, 1) * k.c2 + e(1, 3) * k.c0);
  set(2, 1, -e(0, 0) * k.c4 + e(0, 1) * k.c2 - e(0, 3) * k.c0);
  set(2, 2, e(3, 0) * k.s4 - e(3, 1) * k.s2 + e(3, 3) * k.s0);
  set(2, 3, -e(2, 0) * k.s4 + e(2, 1) * k.s2 - e(2, 3) * k.s0);
  set(3, 0, -e(1, 0) * k.c3 + e(1, 1) * k.c1 - e(1, 2) * k.c0);
  set(3, 1, e(0, 0) * k.c3 - e(0, 1) * k.c1 + e(0, 2) * k.c0);
  set(3, 2, -e(3, 0) * k.s3 + e(3, 1) * k.s1 - e(3, 2) * k.s0);
  set(3, 3, e(2, 0) * k.s3 - e(2, 1) * k.s1 + e(2, 2) * k.s0);
  return r;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) r(column, row) = (*this)(row, column);
  return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  // Writing to a separate result lets a = a * b read unmodified inputs.
  Matrix4x4 r;
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row)
      r(row, column) = a(row, 0) * b(0, column) + a(row, 1) * b(1, column) + a(row, 2) * b(2, column) +
                       a(row, 3) * b(3, column);
  return r;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int column = 0; column < 4; ++column)
    if (a.GetColumn(column) != b.GetColumn(column)) return false;
  return true;
}

}  // namespace engine
