#pragma once
// A rotation as a unit quaternion (x, y, z, w). Euler angles are in degrees and apply Z first, then X,
// then Y (q = qY * qX * qZ), as in a y-up, left-handed frame. Equality means "the same rotation up to
// float noise": dot > 1 - 1e-6 (q and -q, the same rotation, compare unequal as they do in the engine).

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Degrees; rotation about z, then x, then y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  // Degrees in [0, 360) such that Euler(eulerAngles()) is this rotation. At x = +-90 (gimbal lock) the
  // whole turn about the vertical goes into y and z is 0.
  Vector3 eulerAngles() const;

  // `angle` in degrees about `axis` (normalised here); identity for a zero axis.
  static Quaternion AngleAxis(float angle, Vector3 axis);
  // The shortest rotation taking direction `from` to direction `to`.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Looks along `forward` with `up` as close to up as possible; identity for a zero forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());

  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // The angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b);
  // The inverse rotation (the conjugate over the squared norm, so non-unit input is handled too).
  static Quaternion Inverse(Quaternion q);

  // Spherical interpolation along the shorter arc; t clamped to [0, 1] unless Unclamped.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalised linear interpolation along the shorter arc; cheaper than Slerp, not constant speed.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  // Turns `from` towards `to` by at most maxDegreesDelta degrees.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

  // Identity for a (nearly) zero quaternion.
  Quaternion normalized() const;
  void Normalize() { *this = normalized(); }
  static Quaternion Normalize(Quaternion q) { return q.normalized(); }
};

// Applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates a point by a unit quaternion: v + 2w(q x v) + 2 q x (q x v).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
  const Vector3 axis(q.x, q.y, q.z);
  const Vector3 t = 2.0f * Vector3::Cross(axis, v);
  return v + q.w * t + Vector3::Cross(axis, t);
}

constexpr bool operator==(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 1.0f - 1e-6f; }
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

}  // namespace engine
