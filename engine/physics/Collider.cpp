/*
 * Keeps 3D colliders listed in the current world and computes world bounds and ray hits for boxes
 * and spheres. A collider enters the list when constructed and leaves it by its slot when
 * destroyed; without a current world both steps are skipped. The Raycast methods test shape alone
 * and leave isLive to the caller, as Physics::Raycast does before calling them. They write the hit
 * only when they return true.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider != nullptr ? collider->transform() : nullptr; }

Collider::Collider() {
  if (detail::PhysicsWorld* world = detail::PhysicsWorld::GetIfAny()) world->colliders.Add(this, slot_);
}

Collider::~Collider() {
  if (detail::PhysicsWorld* world = detail::PhysicsWorld::GetIfAny()) world->colliders.Remove(slot_);
}

bool Collider::isLive() const {
  const GameObject* go = gameObject();
  return go != nullptr && enabled() && go->activeInHierarchy();
}

Bounds BoxCollider::bounds() const {
  const Matrix4x4 m = transform()->localToWorldMatrix();
  const Vector3 half = size * 0.5f;
  Bounds out(m.MultiplyPoint3x4(center - half), Vector3::zero());
  for (int corner = 1; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of the corner number pick the side on x, y and z: corner 5 (binary 101) is
    // (+, -, +). Corner 0 seeded the box above.
    const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
    out.Encapsulate(m.MultiplyPoint3x4(center + Vector3::Scale(half, sign)));
  }
  return out;
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // The box is axis-aligned in local space, and the affine map keeps the ray's parameter, so the
  // local entry parameter is the world distance.
  const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
  const Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
  const Vector3 d = toLocal.MultiplyVector(ray.direction);
  if (d.sqrMagnitude() < 1e-20f) return false;
  // A negative size would swap lo and hi and reject rays parallel to that axis, so its magnitude
  // is used.
  const Vector3 half(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f);
  const Vector3 lo = center - half, hi = center + half;
  float enter = -Mathf::Infinity, leave = Mathf::Infinity;
  int enterAxis = -1;
  float enterSign = 0.0f;
  // Each axis narrows the span of the ray inside the box. For a unit box at the origin and a ray
  // from (0, 0, -5) along +z, x and y only check the origin, then z gives t0 = 4.5 and t1 = 5.5,
  // so enter is 4.5 with normal sign -1.
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(d[axis]) < 1e-12f) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - o[axis]) / d[axis], t1 = (hi[axis] - o[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      enterAxis = axis;
      enterSign = d[axis] > 0.0f ? -1.0f : 1.0f;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return false;  // inside, behind or too far
  Vector3 localNormal;
  localNormal[enterAxis] = enterSign;
  // Normals go through the inverse transpose.
  const Vector3 normal(
      toLocal(0, 0) * localNormal.x + toLocal(1, 0) * localNormal.y + toLocal(2, 0) * localNormal.z,
      toLocal(0, 1) * localNormal.x + toLocal(1, 1) * localNormal.y + toLocal(2, 1) * localNormal.z,
      toLocal(0, 2) * localNormal.x + toLocal(1, 2) * localNormal.y + toLocal(2, 2) * localNormal.z);
  hit.distance = enter;
  hit.point = ray.GetPoint(enter);
  // The inverse transpose changes the length: a uniform scale of 2 yields 0.5, hence the
  // normalising.
  hit.normal = normal.normalized();
  hit.collider = const_cast<BoxCollider*>(this);
  return true;
}

Vector3 SphereCollider::WorldCenter() const { return transform()->TransformPoint(center); }

float SphereCollider::WorldRadius() const {
  const Vector3 s = transform()->lossyScale();
  return std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Bounds SphereCollider::bounds() const {
  const float r = WorldRadius();
  return Bounds(WorldCenter(), Vector3(r, r, r) * 2.0f);
}

bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (ray.direction.sqrMagnitude() < 0.5f) return false;  // a zero direction
  const Vector3 c = WorldCenter();
  const float r = WorldRadius();
  const Vector3 toOrigin = ray.origin - c;
  const float along = Vector3::Dot(toOrigin, ray.direction);
  const float rest = toOrigin.sqrMagnitude() - r * r;
  if (rest <= 0.0f) return false;  // starts inside
  // With a unit direction the quadratic's leading factor is 1 and drops out. From (0, 0, -5) along
  // +z at a sphere of radius 1 around the origin, along is -5, rest 24 and the discriminant 1, so
  // the nearer root is 5 - 1 = 4.
  const float discriminant = along * along - rest;
  if (discriminant < 0.0f) return false;
  const float distance = -along - std::sqrt(discriminant);
  if (distance < 0.0f || distance > maxDistance) return false;
  hit.distance = distance;
  hit.point = ray.GetPoint(distance);
  hit.normal = (hit.point - c).normalized();
  hit.collider = const_cast<SphereCollider*>(this);
  return true;
}

}  // namespace engine
