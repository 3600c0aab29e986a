#pragma once
// SpriteRenderer: draws a sprite at its object's transform, tinted by `color`, optionally mirrored, and
// optionally clipped by sprite masks (maskInteraction).

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  Ref<Sprite> sprite;
  Color color = Color::white();
  // Mirrors the sprite about its pivot.
  bool flipX = false;
  bool flipY = false;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  // The sprite's corners through the object's world transform; a point at the object's position when
  // there is no sprite.
  Bounds bounds() const override;

 private:
  friend struct SpriteRendererAccess;
  int32_t slot_ = -1;
};

}  // namespace engine
