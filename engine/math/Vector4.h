/*
 * Gives 4D vector arithmetic in which w is an ordinary fourth component: it takes part in lengths,
 * dot products, interpolation and equality just as x, y and z do. Nothing here treats w as a
 * homogeneous divisor, so code working with points must handle it itself. As in the smaller
 * vectors, arguments are copied, squared lengths serve for the comparisons, and the square root is
 * taken only once a real length is needed.
 */
#pragma once
// A 4D vector of floats (homogeneous points, matrix columns). Constants are static member functions.
// Equality is approximate: less than 1e-5 apart. Vector4(v3) gives w = 0; Vector3(v4) drops w.

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // Leaves w at 0; a homogeneous point, which needs w = 1, must use the four-value form or
  // Vector4(v3, 1.0f).
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector4(float x_, float y_) : x(x_), y(y_) {}
  constexpr explicit Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr explicit Vector4(Vector2 v) : x(v.x), y(v.y) {}
  // Does no perspective divide: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). Divide by w first
  // where that is wanted.
  constexpr explicit operator Vector3() const { return {x, y, z}; }
  constexpr explicit operator Vector2() const { return {x, y}; }

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // Throws std::out_of_range outside 0..3.
  float& operator[](int index) {
    switch (index) {
      case 0:
        return x;
      case 1:
        return y;
      case 2:
        return z;
      case 3:
        return w;
      default:
        throw std::out_of_range("Vector4 index out of range");
    }
  }
  // Goes through the mutable overload for its range check and returns a copy, so a const vector
  // stays unchanged.
  float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // The zero vector for vectors shorter than 1e-5.
  Vector4 normalized() const {
    const float length = magnitude();
    // Scales w along with the rest: (2, 4, 4, 8) has length 10 and becomes (0.2, 0.4, 0.4, 0.8).
    // To normalise only the xyz part, convert to Vector3 first.
    return length > 1e-5f ? Vector4(x / length, y / length, z / length, w / length) : zero();
  }
  void Normalize() { *this = normalized(); }
  constexpr void Scale(Vector4 scale) {
    x *= scale.x;
    y *= scale.y;
    z *= scale.z;
    w *= scale.w;
  }

  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Differences in w count, so this equals the 3D distance only when both w values match.
  static float Distance(Vector4 a, Vector4 b) {
    return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
  }
  // At t = 1 rounding can leave the result slightly off b, because b is rebuilt from a plus the
  // difference. Lerp shares this, as it only clamps t beforehand.
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    const Vector4 delta(target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w);
    const float sqrDistance = delta.sqrMagnitude();
    // Equal vectors must return here, or the step below would divide by zero. A delta that reaches
    // the target returns it exactly, so repeated calls do settle on it; a negative delta is kept
    // out because its square would look like a long reach.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
      return target;
    // From zero to (2, 2, 2, 2) the distance is 4, so a delta of 1 gives a step of 0.25 and the
    // result (0.5, 0.5, 0.5, 0.5), which has length 1.
    const float step = maxDistanceDelta / std::sqrt(sqrDistance);
    return {current.x + delta.x * step, current.y + delta.y * step, current.z + delta.z * step,
            current.w + delta.w * step};
  }
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static constexpr Vector4 Min(Vector4 a, Vector4 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static constexpr Vector4 Max(Vector4 a, Vector4 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
  static Vector4 ClampMagnitude(Vector4 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    // (2, 4, 4, 8) limited to 5 has 100 > 25, so the scale is 5 / 10 = 0.5 and the result is (1,
    // 2, 2, 4). The direction is kept, w included.
    const float scale = maxLength / std::sqrt(sqr);
    return {v.x * scale, v.y * scale, v.z * scale, v.w * scale};
  }

  constexpr Vector4& operator+=(Vector4 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    w += o.w;
    return *this;
  }
  constexpr Vector4& operator-=(Vector4 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    w -= o.w;
    return *this;
  }
  constexpr Vector4& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    w *= s;
    return *this;
  }
  // The divisor is not checked for zero. It is a copy, so v /= v.w divides every component, w
  // included, by the old w.
  constexpr Vector4& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    w /= s;
    return *this;
  }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator+(Vector4 a) { return a; }
constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vector4 operator*(float s, Vector4 a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
// Four differences of 6e-6 add up to 1.44e-10 and so count as unequal, though each alone is below
// 1e-5.
constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 1e-10f; }
// Being the exact negation, this is true for a vector with a NaN component, even compared with
// itself.
constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

}  // namespace engine
