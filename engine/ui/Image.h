#pragma once
// Image: a graphic that shows a sprite: stretched over its rectangle (simple), with the sprite's border
// kept at its size and the middle stretched (sliced) or repeated at the sprite's size (tiled; a border
// is kept as in sliced), or cut by the fill amount (filled). A sliced or tiled image whose rectangle
// is smaller than the border shrinks the border to fit. With alphaHitTestMinimumThreshold above 0 a pointer over a
// pixel whose alpha is below it passes through; the sprite's texture must be readable, else the test
// is off (logged once). Its preferred size is the sprite's, in canvas units.

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Sprite;

class Image : public Graphic, public ICanvasRaycastFilter, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  Ref<Sprite> sprite() const { return sprite_; }
  void SetSprite(Ref<Sprite> value);
  // Shown instead of `sprite` while set (a selectable's sprite-swap state); `sprite` is kept.
  Ref<Sprite> overrideSprite;
  // The sprite shown: overrideSprite when set, else sprite.
  Sprite* activeSprite() const { return overrideSprite ? overrideSprite.get() : sprite_.get(); }

  Type type = Type::Simple;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount() const noexcept { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float value);
  float alphaHitTestMinimumThreshold = 0.0f;

  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
  const ICanvasRaycastFilter* AsCanvasRaycastFilter() const noexcept override { return this; }
  // Sizes the rectangle to the sprite's size in canvas units.
  void SetNativeSize();

  // The sprite's size in canvas units.
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0.0f; }
  float minHeight() const override { return 0.0f; }
  float flexibleWidth() const override { return -1.0f; }
  float flexibleHeight() const override { return -1.0f; }

  // The part of the rectangle the sprite covers: all of it, or its shape within it with preserveAspect
  // (simple and filled images only).
  Rect DrawnRect() const;
  // Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas's reference.
  float pixelsPerUnit() const;

 private:
  Ref<Sprite> sprite_;
  float fillAmount_ = 1.0f;
  mutable bool warnedUnreadable_ = false;
};

}  // namespace engine
