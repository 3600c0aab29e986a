#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// Wraps degrees into [0, 360); values a hair below 0 would otherwise round to 360.
float WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  auto result = static_cast<float>(wrapped);
  if (result >= 360.0f) result = 0.0f;
  return result + 0.0f;  // no negative zero
}

// Rotation matrix (rows r0, r1, r2 as columns right, up, forward) to quaternion, picking the largest
// diagonal term so the square root never sees a near-zero value.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
  const float m00 = right.x, m01 = up.x, m02 = forward.x;
  const float m10 = right.y, m11 = up.y, m12 = forward.y;
  const float m20 = right.z, m21 = up.z, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  const float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
  const float sx = std::sin(hx), cx = std::cos(hx);
  const float sy = std::sin(hy), cy = std::cos(hy);
  const float sz = std::sin(hz), cz = std::cos(hz);
  // qY * qX * qZ multiplied out.
  return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
          cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::eulerAngles() const {
  const Quaternion q = normalized();
  const double x2 = q.x, y2 = q.y, z2 = q.z, w2 = q.w;
  // The entries of R = Ry * Rx * Rz that the angles are read from.
  const double m00 = 1.0 - 2.0 * (y2 * y2 + z2 * z2);
  const double m01 = 2.0 * (x2 * y2 - w2 * z2);
  const double m02 = 2.0 * (x2 * z2 + w2 * y2);
  const double m10 = 2.0 * (x2 * y2 + w2 * z2);
  const double m11 = 1.0 - 2.0 * (x2 * x2 + z2 * z2);
  const double m12 = 2.0 * (y2 * z2 - w2 * x2);
  const double m22 = 1.0 - 2.0 * (x2 * x2 + y2 * y2);
  const double sinX = -m12;
  const double cosX = std::sqrt(m10 * m10 + m11 * m11);
  // atan2 keeps full precision near +-90 where asin would not.
  const double ax = std::atan2(sinX, cosX);
  double ay = 0.0, az = 0.0;
  // Below this the y and z terms drown in float noise; the locked formula is then the more exact one.
  if (cosX > 5e-4) {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else if (sinX > 0.0) {
    ay = std::atan2(m01, m00);  // y - z, with z = 0
  } else {
    ay = std::atan2(-m01, m00);  // y + z, with z = 0
  }
  constexpr double toDegrees = 180.0 / 3.14159265358979323846;
  return {WrapDegrees(ax * toDegrees), WrapDegrees(ay * toDegrees), WrapDegrees(az * toDegrees)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  const float length = axis.magnitude();
  if (length < 1e-6f) return identity();
  const float half = angle * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half) / length;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  const float d = Vector3::Dot(a, b);
  if (d < -0.999999f) {
    // Opposite directions: any axis perpendicular to `from` does; take the one nearest x, else y.
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 right = Vector3::Cross(up, f);
  if (right.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);  // up along forward
  right.Normalize();
  return FromBasis(right, Vector3::Cross(f, right), f);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(Quaternion q) {
  const float norm = Dot(q, q);
  if (norm < 1e-20f) return {-q.x, -q.y, -q.z, q.w};
  const float s = 1.0f / norm;
  return {-q.x * s, -q.y * s, -q.z * s, q.w * s};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float cosine = Dot(a, b);
  if (cosine < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosine = -cosine;
  }
  float wa = 1.0f - t, wb = t;
  // Nearly equal rotations: sin(theta) is too small to divide by, and a straight line is as good.
  if (cosine < 0.9995f) {
    const float theta = std::acos(cosine);
    const float sinTheta = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w)
      .normalized();
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float wa = 1.0f - t, wb = t * sign;
  return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w)
      .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  if (length < 1e-6f) return identity();
  return {x / length, y / length, z / length, w / length};
}

}  // namespace engine
