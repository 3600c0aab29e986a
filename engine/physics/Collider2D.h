#pragma once
// Collider2D: the base of 2D shapes in an object's plane (its local x-y plane through the world
// transform), for point queries and pointer messages. BoxCollider2D and CircleCollider2D are the
// shapes.
//
// Box shapes follow the full transform (rotation and scale, so a scaled rotated box is a
// parallelogram); circles stay round, with the radius scaled by the larger of |scale x| and
// |scale y|. A disabled collider, or one on an inactive object, overlaps nothing.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  Vector2 offset;
  bool isTrigger = false;

  // World-space box around the shape (its depth is 0, at the object's z).
  virtual Bounds bounds() const = 0;
  // Whether the world point (x, y) lies in the shape, edges included.
  bool OverlapPoint(Vector2 point) const;
  // Enabled and on an object active in the hierarchy.
  bool isLive() const;

 protected:
  Collider2D();
  virtual bool ShapeContains(Vector2 point) const = 0;

 private:
  friend struct Collider2DAccess;
  int32_t slot_ = -1;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1.0f, 1.0f};

  Bounds bounds() const override;

 protected:
  bool ShapeContains(Vector2 point) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  Bounds bounds() const override;

 protected:
  bool ShapeContains(Vector2 point) const override;

 private:
  Vector2 WorldCenter() const;
  float WorldRadius() const;
};

}  // namespace engine
