/*
 * Streams vectors, quaternions and colours as text for failed assertions. GoogleTest finds a
 * PrintTo by argument-dependent lookup, so the overloads must stay in the namespace of the types
 * they print. The two checks build their failure messages from the same overloads through
 * PrintToString.
 */
#pragma once
// Readable test output for the engine's math types, and a component-wise closeness check with a
// tolerance that the types' own (fixed) approximate equality cannot take.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

inline void PrintTo(Vector2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(Vector3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(Vector4 v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(Quaternion q, std::ostream* os) {
  *os << "Quaternion(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(Color c, std::ostream* os) {
  *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
// Channels go through int so they stream as numbers; a byte-sized 65 would otherwise come out as
// the letter A.
inline void PrintTo(Color32 c, std::ostream* os) {
  *os << "RGBA32(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

}  // namespace engine

namespace test_support {

// Each axis is held to the tolerance by itself, limit included: with 0.5, a difference of (0.5,
// 0.5, 0.5) passes though its length is about 0.87. A NaN component fails.
inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected, float tolerance) {
  const engine::Vector3 d = actual - expected;
  if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                       << " of " << ::testing::PrintToString(expected);
}

// Whether two quaternions are the same rotation (q and -q both count).
inline ::testing::AssertionResult SameRotation(engine::Quaternion a, engine::Quaternion b,
                                               float tolerance = 1e-5f) {
  const float dot = std::fabs(engine::Quaternion::Dot(a.normalized(), b.normalized()));
  // For unit quaternions |dot| is the cosine of half the angle between the rotations, so the
  // default 1e-5 accepts about 0.5 degrees.
  if (dot >= 1.0f - tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " and " << ::testing::PrintToString(b)
                                       << " differ (|dot| = " << dot << ")";
}

}  // namespace test_support
