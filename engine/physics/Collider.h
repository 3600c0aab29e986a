#pragma once
// 3D colliders for ray casts: BoxCollider (an oriented box through the full transform) and
// SphereCollider (round, radius scaled by the largest |scale| component). A ray that starts inside a
// collider does not hit it.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;
  Transform* transform() const;
};

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger = false;

  virtual Bounds bounds() const = 0;
  // This collider alone, within maxDistance.
  virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;
  bool isLive() const;

 protected:
  Collider();

 private:
  friend struct ColliderAccess;
  int32_t slot_ = -1;
};

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size{1.0f, 1.0f, 1.0f};

  Bounds bounds() const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
};

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;

  Bounds bounds() const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;

 private:
  Vector3 WorldCenter() const;
  float WorldRadius() const;
};

}  // namespace engine
