/*
 * Places an image's sprite inside its rectangle, decides whether a pointer hits a pixel of it that
 * is opaque enough, and gives the size it asks of layout. All of this reads activeSprite(), so an
 * override changes area, hit test and preferred size together. The hit test takes a screen point
 * to the rectangle's local space, then through DrawnRect() to a texel. Preferred sizes are sprite
 * pixels divided by pixelsPerUnit(), and SetNativeSize() writes them to the rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Image::SetSprite(Ref<Sprite> value) {
  if (sprite_ == value) return;
  sprite_ = value;
  SetLayoutDirty();
}

void Image::SetFillAmount(float value) { fillAmount_ = Mathf::Clamp01(value); }

Rect Image::DrawnRect() const {
  const Rect r = rectTransform()->rect();
  const Sprite* s = activeSprite();
  const bool keepsShape = type == Type::Simple || type == Type::Filled;
  // Both heights are divisors below, so an empty sprite or rectangle falls back to the whole
  // rectangle.
  if (!preserveAspect || !keepsShape || s == nullptr || s->rect().height <= 0.0f || r.height <= 0.0f) return r;
  // The sprite keeps its shape inside the rectangle, placed by the rectangle's pivot.
  const float spriteAspect = s->rect().width / s->rect().height;
  const Vector2 pivot = rectTransform()->pivot();
  Rect drawn = r;
  // A 200x100 sprite in a 100x100 rectangle has aspect 2 against 1, so its height becomes 50; with
  // pivot 0.5 it moves up by 25.
  if (spriteAspect > r.width / r.height) {
    drawn.height = r.width / spriteAspect;
    drawn.y += (r.height - drawn.height) * pivot.y;
  } else {
    drawn.width = r.height * spriteAspect;
    drawn.x += (r.width - drawn.width) * pivot.x;
  }
  return drawn;
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
  if (alphaHitTestMinimumThreshold <= 0.0f) return true;
  // This comes before the sprite is looked at, so such a threshold rejects the point even when
  // there is no sprite.
  if (alphaHitTestMinimumThreshold > 1.0f) return false;
  const Sprite* s = activeSprite();
  Texture2D* texture = s ? s->texture() : nullptr;
  if (texture == nullptr) return true;
  if (!texture->isReadable()) {
    if (!warnedUnreadable_)
      Debug::LogError("Image '" + name + "': the alpha hit test needs a readable texture; it is ignored.", this);
    warnedUnreadable_ = true;
    return true;
  }
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera, local))
    return false;
  // Sliced, tiled and filled images are sampled as simple ones: the sprite stretched over its area.
  const Rect drawn = DrawnRect();
  if (drawn.width <= 0.0f || drawn.height <= 0.0f) return false;
  const float u = (local.x - drawn.x) / drawn.width;
  const float v = (local.y - drawn.y) / drawn.height;
  if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) return false;
  const Rect texel = s->textureRect();
  // Rounding in the sum can reach the far edge even though u is below 1; the clamp keeps the index
  // inside the texture.
  const int x = std::clamp(static_cast<int>(std::floor(texel.x + u * texel.width)), 0, texture->width() - 1);
  const int y = std::clamp(static_cast<int>(std::floor(texel.y + v * texel.height)), 0, texture->height() - 1);
  return texture->GetPixel(x, y).a >= alphaHitTestMinimumThreshold;
}

float Image::pixelsPerUnit() const {
  const Sprite* s = activeSprite();
  const Canvas* c = canvas();
  const float reference = c ? c->referencePixelsPerUnit : 100.0f;
  // A sprite at 200 pixels per unit on a canvas with reference 100 gives 2, so 64 pixels ask for
  // 32 units.
  return s && reference > 0.0f ? s->pixelsPerUnit() / reference : 1.0f;
}

float Image::preferredWidth() const {
  const Sprite* s = activeSprite();
  return s ? s->rect().width / pixelsPerUnit() : 0.0f;
}

float Image::preferredHeight() const {
  const Sprite* s = activeSprite();
  return s ? s->rect().height / pixelsPerUnit() : 0.0f;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (rt == nullptr || activeSprite() == nullptr) return;
  // With the anchors together on each axis the size delta is the full size, not a difference from
  // the parent's.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(Vector2(preferredWidth(), preferredHeight()));
}

}  // namespace engine
