#pragma once
// An axis-aligned box by its centre and half-size. Contains is inclusive on every face, so a flat box
// (a sprite's, whose depth is 0) still holds the points of its own plane.

#include <cmath>
#include <limits>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // From the centre and the full size.
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetSize(Vector3 value) { extents = value * 0.5f; }
  constexpr void SetMinMax(Vector3 minimum, Vector3 maximum) {
    extents = (maximum - minimum) * 0.5f;
    center = minimum + extents;
  }

  constexpr bool Contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  constexpr bool Intersects(const Bounds& other) const {
    const Vector3 a0 = min(), a1 = max(), b0 = other.min(), b1 = other.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
  }
  constexpr void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
  constexpr void Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
  }
  // Grows every side by amount / 2, as the full size grows by amount.
  constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }

  // Slab test. `distance` is where the ray enters (0 when it starts inside).
  bool IntersectRay(const Ray& ray, float& distance) const {
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::infinity();
    const Vector3 lo = min(), hi = max();
    for (int axis = 0; axis < 3; ++axis) {
      const float o = ray.origin[axis], d = ray.direction[axis];
      if (std::fabs(d) < 1e-12f) {
        if (o < lo[axis] || o > hi[axis]) return false;
        continue;
      }
      float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
      if (t0 > t1) std::swap(t0, t1);
      enter = Mathf::Max(enter, t0);
      leave = Mathf::Min(leave, t1);
      if (enter > leave) return false;
    }
    distance = enter;
    return true;
  }
  bool IntersectRay(const Ray& ray) const {
    float ignored = 0.0f;
    return IntersectRay(ray, ignored);
  }
};

constexpr bool operator==(const Bounds& a, const Bounds& b) {
  return a.center == b.center && a.extents == b.extents;
}
constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

}  // namespace engine
