#pragma once
// Sprite: a rectangle of a texture with a pivot and a scale (pixels per world unit). The sprite does
// not own its texture.
//
// Resources: a ".png" file becomes a Texture2D and a Sprite over all of it (pivot at the centre, 100
// pixels per unit), both under the file's path; a JSON asset of type "Sprite" cuts a sprite out of a
// texture asset: {"texture": "path", "rect": {"x", "y", "width", "height"}, "pivot": {"x", "y"},
// "pixelsPerUnit": 100, "border": {"left", "bottom", "right", "top"}}, rect in pixels (default: the whole
// texture), pivot normalised (default centre), border in pixels (default none).
//
// The border marks the edges a sliced or tiled image keeps at their size: left, bottom, right, top.

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite : public Object {
 public:
  // A new sprite the player owns. `pivot` is normalised within `rect` ((0.5, 0.5) is the centre).
  // nullptr, with a logged error, for a missing texture, a rect not inside it, a scale <= 0, or a
  // border that is negative or wider or higher than the rect.
  static Sprite* Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f,
                        Vector4 border = {});
  // The same, without handing the sprite to the player (resource loaders own their assets).
  static std::unique_ptr<Sprite> Make(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f,
                                      Vector4 border = {});

  Sprite() = default;

  Texture2D* texture() const { return texture_.get(); }
  // In pixels of the texture.
  Rect rect() const noexcept { return rect_; }
  Rect textureRect() const noexcept { return rect_; }
  // In pixels from the rect's bottom-left corner.
  Vector2 pivot() const noexcept { return pivot_; }
  float pixelsPerUnit() const noexcept { return pixelsPerUnit_; }
  // In pixels: left, bottom, right, top.
  Vector4 border() const noexcept { return border_; }
  // In the sprite's own space (world units, pivot at the origin); flat, so its depth is 0.
  Bounds bounds() const;

 private:
  friend struct SpriteMaker;
  Ref<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_ = 100.0f;
  Vector4 border_;
};

}  // namespace engine
