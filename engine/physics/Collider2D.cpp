/*
 * Lists 2D colliders in the current world, answers point tests for boxes and circles, and hooks
 * pointer messages into each player's input phase. OverlapPoint checks isLive first and then asks
 * the shape: a box maps the point back into its local plane, while a circle compares distances in
 * world space. Construction and destruction skip the list when no world is current.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/MouseEvents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Player.h"

namespace engine {
namespace {

// Pointer messages run for every player that uses colliders: this file is linked with them.
const bool kMouseHook = [] {
  // Runs during static initialisation; the constant exists for this side effect, and its value is
  // not read.
  Player::AddInitHook([](Player& player, const PlayerOptions&) {
    player.AddFrameHook(FramePhase::Input, [] { MouseEvents::Process(); });
  });
  return true;
}();

// The world matrix's action on the object's x-y plane, inverted: world (x, y) -> local (x, y).
bool WorldToPlane(const Transform& t, Vector2 point, Vector2& local) {
  const Matrix4x4 m = t.localToWorldMatrix();
  // Local z is 0 on the plane, so the third column drops out and a 2x2 inverse is enough. With
  // scale 2 and position x = 3, world x = 5 gives x = 2, det = 4 and local x = 2 * 2 / 4 = 1.
  const double a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
  const double det = a * d - b * c;
  // A scale of zero on x or y flattens the shape to a line or a point; a box then contains
  // nothing.
  if (std::fabs(det) < 1e-12) return false;
  const double x = point.x - m(0, 3), y = point.y - m(1, 3);
  local = Vector2(static_cast<float>((d * x - b * y) / det), static_cast<float>((a * y - c * x) / det));
  return true;
}

}  // namespace

Collider2D::Collider2D() {
  if (detail::PhysicsWorld* world = detail::PhysicsWorld::GetIfAny()) world->colliders2D.Add(this, slot_);
}

Collider2D::~Collider2D() {
  if (detail::PhysicsWorld* world = detail::PhysicsWorld::GetIfAny()) world->colliders2D.Remove(slot_);
}

bool Collider2D::isLive() const {
  const GameObject* go = gameObject();
  return go != nullptr && enabled() && go->activeInHierarchy();
}

bool Collider2D::OverlapPoint(Vector2 point) const { return isLive() && ShapeContains(point); }

bool BoxCollider2D::ShapeContains(Vector2 point) const {
  Vector2 local;
  if (!WorldToPlane(*transform(), point, local)) return false;
  // A little slack keeps points on an edge inside despite the round trip through the inverse.
  constexpr float kSlack = 1e-5f;
  // The slack is in local units, so it grows with the object's scale: 1e-3 in the world at a scale
  // of 100.
  return std::fabs(local.x - offset.x) <= std::fabs(size.x) * 0.5f + kSlack &&
         std::fabs(local.y - offset.y) <= std::fabs(size.y) * 0.5f + kSlack;
}

Bounds BoxCollider2D::bounds() const {
  const Matrix4x4 m = transform()->localToWorldMatrix();
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  Bounds out(m.MultiplyPoint3x4(Vector3(offset.x - hx, offset.y - hy, 0)), Vector3::zero());
  out.Encapsulate(m.MultiplyPoint3x4(Vector3(offset.x + hx, offset.y - hy, 0)));
  out.Encapsulate(m.MultiplyPoint3x4(Vector3(offset.x - hx, offset.y + hy, 0)));
  out.Encapsulate(m.MultiplyPoint3x4(Vector3(offset.x + hx, offset.y + hy, 0)));
  return out;
}

Vector2 CircleCollider2D::WorldCenter() const {
  const Vector3 c = transform()->TransformPoint(Vector3(offset.x, offset.y, 0));
  return Vector2(c.x, c.y);
}

float CircleCollider2D::WorldRadius() const {
  const Vector3 scale = transform()->lossyScale();
  return std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

bool CircleCollider2D::ShapeContains(Vector2 point) const {
  const float r = WorldRadius();
  return (point - WorldCenter()).sqrMagnitude() <= r * r * (1.0f + 1e-6f);
}

Bounds CircleCollider2D::bounds() const {
  const Vector2 c = WorldCenter();
  const float r = WorldRadius();
  return Bounds(Vector3(c.x, c.y, transform()->position().z), Vector3(r * 2, r * 2, 0));
}

}  // namespace engine
