/*
 * Gives 3D vector arithmetic as a copied value type, adding cross products, projection and
 * reflection to the length, interpolation and clamping operations. SignedAngle takes its size from
 * Angle and its sign from Cross and Dot, and ProjectOnPlane subtracts what Project finds.
 * Projection and angles accept vectors of any length because they divide the length out, while
 * Reflect relies on a unit normal. Functions that divide by a length first deal with zero or
 * near-zero input, except for the plain division operators, which do not check.
 */
#pragma once
// A 3D vector of floats in a left-handed, y-up frame (forward is +z). Constants are static member
// functions (Vector3::zero()). Equality is approximate: less than 1e-5 apart. Conversions to and from
// Vector2 are explicit: Vector3(v2) gives z = 0, Vector2(v3) drops z.

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Leaves z at its default of 0.
  constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
  // Explicit, so a 2D vector cannot slip unnoticed into a 3D calculation; the conversion back is
  // explicit too, as it loses z.
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y) {}
  constexpr explicit operator Vector2() const { return {x, y}; }

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  // Throws std::out_of_range outside 0..2.
  float& operator[](int index) {
    switch (index) {
      case 0:
        return x;
      case 1:
        return y;
      case 2:
        return z;
      default:
        throw std::out_of_range("Vector3 index out of range");
    }
  }
  // Shares the range check of the mutable overload; nothing is written through the cast, since the
  // result is a copy.
  float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // The zero vector for vectors shorter than 1e-5.
  Vector3 normalized() const {
    const float length = magnitude();
    // The threshold keeps tiny lengths from blowing rounding noise up into an arbitrary direction.
    // Callers that need a unit vector must allow for the zero result.
    return length > 1e-5f ? Vector3(x / length, y / length, z / length) : zero();
  }
  void Normalize() { *this = normalized(); }
  constexpr void Scale(Vector3 scale) {
    x *= scale.x;
    y *= scale.y;
    z *= scale.z;
  }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order matters: Cross(right, up) is (0, 0, 1), which is forward, and swapping the arguments
  // negates it. Parallel vectors give zero.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude(); }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const float dx = target.x - current.x, dy = target.y - current.y, dz = target.z - current.z;
    const float sqrDistance = dx * dx + dy * dy + dz * dz;
    // A squared delta has no sign, so without the sign test a large negative delta would jump to
    // the target instead of backing away from it. Equal points return first, which keeps the
    // square root below from being a zero divisor.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
      return target;
    // The fraction of the gap to cover: from the origin to (0, 3, 4) with a delta of 1 it is 1 / 5
    // = 0.2, giving (0, 0.6, 0.8).
    const float step = maxDistanceDelta / std::sqrt(sqrDistance);
    return {current.x + dx * step, current.y + dy * step, current.z + dz * step};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    // Vectors within the limit come back unchanged, bit for bit, and without a square root.
    if (sqr <= maxLength * maxLength) return v;
    const float scale = maxLength / std::sqrt(sqr);
    return {v.x * scale, v.y * scale, v.z * scale};
  }
  // The unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float Angle(Vector3 from, Vector3 to) {
    // One square root of the product gives both lengths multiplied together. For (1, 0, 0) and (1,
    // 1, 0) it is about 1.414, so the cosine is about 0.707 and the angle 45 degrees.
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // The angle about `axis`, positive clockwise when looking along the axis (left-handed).
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis decides only the sign, so its length does not matter, and the size stays the full
    // angle between the vectors, not the angle seen along the axis. From forward to right about
    // up, the cross product is (0, 1, 0) and its dot product with up is 1, so the result is +90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
  }
  // The projection onto `onNormal`; zero for a (nearly) zero normal.
  static Vector3 Project(Vector3 v, Vector3 onNormal) {
    const float sqr = onNormal.sqrMagnitude();
    if (sqr < 1e-15f) return zero();
    // Dividing by the squared length means the normal need not be a unit vector: (2, 3, 4) onto
    // (0, 2, 0) gives 6 / 4 = 1.5 and so (0, 3, 0).
    const float scale = Dot(v, onNormal) / sqr;
    return {onNormal.x * scale, onNormal.y * scale, onNormal.z * scale};
  }
  // Removes the part along the normal, so (2, 3, 4) with normal (0, 2, 0) leaves (2, 0, 4). With a
  // near-zero normal nothing is removed and v comes back unchanged.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    const Vector3 along = Project(v, planeNormal);
    return {v.x - along.x, v.y - along.y, v.z - along.z};
  }
  // The normal must have unit length. (1, -1, 0) off (0, 1, 0) has factor 2 and gives (1, 1, 0),
  // but the normal (0, 2, 0) would give (1, 7, 0).
  static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
    const float factor = -2.0f * Dot(normal, direction);
    return {factor * normal.x + direction.x, factor * normal.y + direction.y, factor * normal.z + direction.z};
  }

  constexpr Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator+(Vector3 a) { return a; }
constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
// Measures the combined distance, not each component: a difference of 6e-6 in all three gives
// 1.08e-10 and counts as unequal, while the same difference in two gives 7.2e-11 and counts as
// equal.
constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

}  // namespace engine
