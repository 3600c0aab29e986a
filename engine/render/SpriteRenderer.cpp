/*
 * Enters each sprite renderer in the RenderWorld's list for its lifetime and computes world boxes
 * for sprites, a calculation sprite masks share.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {

namespace detail {
Bounds SpriteWorldBounds(const Sprite* sprite, bool flipX, bool flipY, const Transform* transform) {
  if (sprite == nullptr) return Bounds(transform->position(), Vector3::zero());
  const Bounds local = sprite->bounds();
  const Matrix4x4 world = transform->localToWorldMatrix();
  // The flip is applied in the sprite's own space, where the pivot is the origin: a span of 0 to 2
  // becomes -2 to 0.
  const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
  const Vector3 lo = local.min(), hi = local.max();
  // The box starts as a point on the first corner, so it never takes in the world origin by
  // accident. All four corners are needed because rotation can make any of them the extreme.
  Bounds out(world.MultiplyPoint3x4(Vector3(lo.x * sx, lo.y * sy, 0)), Vector3::zero());
  out.Encapsulate(world.MultiplyPoint3x4(Vector3(hi.x * sx, lo.y * sy, 0)));
  out.Encapsulate(world.MultiplyPoint3x4(Vector3(lo.x * sx, hi.y * sy, 0)));
  out.Encapsulate(world.MultiplyPoint3x4(Vector3(hi.x * sx, hi.y * sy, 0)));
  return out;
}
}  // namespace detail

SpriteRenderer::SpriteRenderer() {
  // Without a world the renderer joins no list and its shared material stays empty.
  if (detail::RenderWorld* world = detail::RenderWorld::GetIfAny()) {
    world->spriteRenderers.Add(this, slot_);
    SetSharedMaterial(world->SpriteDefaultMaterial());
  }
}

SpriteRenderer::~SpriteRenderer() {
  if (detail::RenderWorld* world = detail::RenderWorld::GetIfAny()) world->spriteRenderers.Remove(slot_);
}

Bounds SpriteRenderer::bounds() const { return detail::SpriteWorldBounds(sprite.get(), flipX, flipY, transform()); }

}  // namespace engine
