/*
 * Gives 2D vector arithmetic as a small value type whose operations take and return copies, so
 * only the compound operators, Normalize, the member Scale and the mutable index change a vector
 * in place. Lengths build on one another: sqrMagnitude feeds magnitude, which feeds normalized and
 * Distance, while the angle functions combine Dot with the squared lengths. Tests that can do
 * without a square root compare squared lengths. Near-zero lengths are caught before dividing in
 * normalized and Angle, but the division operators divide as they are told.
 */
#pragma once
// A 2D vector of floats. Constants are static member functions (Vector2::zero()). Equality is
// approximate: two vectors are equal when they are less than 1e-5 apart.

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  // Throws std::out_of_range outside 0..1.
  float& operator[](int index) {
    switch (index) {
      case 0:
        return x;
      case 1:
        return y;
      default:
        throw std::out_of_range("Vector2 index out of range");
    }
  }
  // Reuses the checked switch above. The cast is harmless because the element is only read and
  // handed back by value.
  float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // The zero vector for vectors shorter than 1e-5.
  Vector2 normalized() const {
    const float length = magnitude();
    // (3, 4) has length 5 and becomes (0.6, 0.8). A NaN length fails the comparison, so it also
    // gives zero.
    return length > 1e-5f ? Vector2(x / length, y / length) : zero();
  }
  void Normalize() { *this = normalized(); }
  constexpr void Scale(Vector2 scale) {
    x *= scale.x;
    y *= scale.y;
  }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
  // A t outside 0..1 extrapolates: from (0, 0) to (1, 1), t = 2 gives (2, 2).
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const float dx = target.x - current.x, dy = target.y - current.y;
    const float sqrDistance = dx * dx + dy * dy;
    // The zero test prevents a division by zero below. The sign test is needed because squaring
    // loses the sign: a negative delta must move away from the target, not snap to it. Returning
    // target itself avoids overshoot and rounding residue.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
      return target;
    const float distance = std::sqrt(sqrDistance);
    // From (0, 0) to (3, 4) with a delta of 1 the distance is 5, so the result is (0.6, 0.8).
    return {current.x + dx / distance * maxDistanceDelta, current.y + dy / distance * maxDistanceDelta};
  }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    // The zero vector leaves here, so the division below has a nonzero length. (6, 8) limited to 5
    // has 100 > 25 and is scaled by 0.5 to (3, 4).
    if (sqr <= maxLength * maxLength) return v;
    const float scale = maxLength / std::sqrt(sqr);
    return {v.x * scale, v.y * scale};
  }
  // The unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float Angle(Vector2 from, Vector2 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN;
    // the clamp prevents that.
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // Positive when `to` lies counter-clockwise of `from`.
  static float SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
  }

  constexpr Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // The factor is a copy, so v *= v.x scales both components by the old x.
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr Vector2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator+(Vector2 a) { return a; }
// Component-wise, as 2D code often scales by a vector.
constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
// The limit is 1e-5 squared. Equality is not transitive, so it does not suit hashing or sorting,
// and a vector holding NaN differs even from itself. For components of 128 and above, neighbouring
// floats are over 1.5e-5 apart, so the test there is in effect exact.
constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

}  // namespace engine
