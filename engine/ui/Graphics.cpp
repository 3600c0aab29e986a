// Graphic, Image and Text.

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Utf8.h"
#include "engine/platform/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/text/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIState.h"

namespace engine {

// Climbs from the graphic's own object, so the nearest canvas wins. A disabled canvas is passed
// over and the search goes on above it; with none enabled up to the root the result is null.
Canvas* Graphic::canvas() const {
  for (Transform* t = transform(); t != nullptr; t = t->parent())
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Graphic::CrossFadeColor(Color target, float, bool, bool useAlpha) {
  // Without useAlpha the tint keeps its present alpha: a tint of alpha 0.5 sent to opaque red
  // becomes red at alpha 0.5. Duration and time scale are ignored, as the change is immediate.
  tint_ = useAlpha ? target : Color(target.r, target.g, target.b, tint_.a);
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) { tint_.a = alpha; }

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  return isActiveAndEnabled() && detail::PassesRaycastFilters(this, screenPoint, eventCamera);
}

bool detail::PassesRaycastFilters(const Component* target, Vector2 screenPoint, const Camera* eventCamera) {
  bool ignoreParentGroups = false;
  for (const Transform* t = target->transform(); t != nullptr;) {
    bool continueUp = true;
    for (const auto& c : t->gameObject()->components()) {
      if (auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas != nullptr && canvas->overrideSorting)
        continueUp = false;
      auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get());
      if (filter == nullptr) continue;
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
        // A disabled group neither blocks nor sets the flag, so groups above it still count.
        if (!group->enabled() || ignoreParentGroups) continue;
        ignoreParentGroups = group->ignoreParentGroups;
      }
      if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    }
    t = continueUp ? t->parent() : nullptr;
  }
  return true;
}

void Graphic::SetLayoutDirty() {
  if (RectTransform* rt = rectTransform(); rt != nullptr && isAwake()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::Awake() {
  // The layout and hit-test code here works on a RectTransform, so an object with a different
  // transform is given one.
  if (rectTransform() == nullptr) gameObject()->AddComponent<RectTransform>();
}

void Graphic::OnEnable() { SetLayoutDirty(); }
void Graphic::OnDisable() { SetLayoutDirty(); }

// ---- Image ----

void Image::SetSprite(Ref<Sprite> value) {
  if (sprite_ == value) return;
  sprite_ = value;
  SetLayoutDirty();
}

void Image::SetFillAmount(float value) { fillAmount_ = Mathf::Clamp01(value); }

Rect Image::DrawnRect() const {
  const Rect r = rectTransform()->rect();
  const Sprite* s = activeSprite();
  // Besides the plain case, this keeps a zero height from reaching the two aspect divisions below.
  if (!preserveAspect || s == nullptr || s->rect().height <= 0.0f || r.height <= 0.0f) return r;
  // The sprite keeps its shape inside the rectangle, placed by the rectangle's pivot.
  const float spriteAspect = s->rect().width / s->rect().height;
  const Vector2 pivot = rectTransform()->pivot();
  Rect drawn = r;
  // The sprite is relatively wider than the rectangle, so the width is kept and the height
  // shrinks. A 200x100 sprite in a 100x100 rectangle has aspect 2, giving height 50; a pivot of
  // 0.5 moves it up by 25.
  if (spriteAspect > r.width / r.height) {
    drawn.height = r.width / spriteAspect;
    drawn.y += (r.height - drawn.height) * pivot.y;
  } else {
    drawn.width = r.height * spriteAspect;
    drawn.x += (r.width - drawn.width) * pivot.x;
  }
  return drawn;
}

// Cheap answers come first: a threshold of zero or less accepts everywhere without touching the
// texture, and one above 1 rejects everywhere, as no alpha reaches it. Without a sprite or texture
// the whole rectangle counts as solid.
bool Image::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
  if (alphaHitTestMinimumThreshold <= 0.0f) return true;
  if (alphaHitTestMinimumThreshold > 1.0f) return false;
  const Sprite* s = activeSprite();
  Texture2D* texture = s ? s->texture() : nullptr;
  if (texture == nullptr) return true;
  if (!texture->isReadable()) {
    if (!warnedUnreadable_) Debug::LogError("Image '" + name + "': the alpha hit test needs a readable texture; it is ignored.", this);
    // Set on the first failure, so that a pointer resting on the image does not log the error for
    // each ray.
    warnedUnreadable_ = true;
    return true;
  }
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera, local)) return false;
  // Sliced, tiled and filled images are sampled as simple ones: the sprite stretched over its area.
  const Rect drawn = DrawnRect();
  if (drawn.width <= 0.0f || drawn.height <= 0.0f) return false;
  const float u = (local.x - drawn.x) / drawn.width;
  const float v = (local.y - drawn.y) / drawn.height;
  // Points in the bands that preserveAspect leaves free fall outside 0 to 1 and miss. The upper
  // bound is exclusive, so u stays below 1.
  if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) return false;
  const Rect texel = s->textureRect();
  // Maps the fraction into the sprite's part of the texture: with texel.x 64, width 32 and u 0.5,
  // x is 80. The clamp keeps the index inside the texture when textureRect reaches its edge.
  const int x = std::clamp(static_cast<int>(std::floor(texel.x + u * texel.width)), 0, texture->width() - 1);
  const int y = std::clamp(static_cast<int>(std::floor(texel.y + v * texel.height)), 0, texture->height() - 1);
  return texture->GetPixel(x, y).a >= alphaHitTestMinimumThreshold;
}

// Sprite pixels per canvas unit. A sprite at 200 against a canvas reference of 100 gives 2, so 300
// sprite pixels prefer a width of 150. Without a canvas the reference is 100; without a sprite, or
// with a reference not above zero, the ratio is 1.
float Image::PixelsPerUnit() const {
  const Sprite* s = activeSprite();
  const Canvas* c = canvas();
  const float reference = c ? c->referencePixelsPerUnit : 100.0f;
  return s && reference > 0.0f ? s->pixelsPerUnit() / reference : 1.0f;
}

float Image::preferredWidth() const {
  const Sprite* s = activeSprite();
  return s ? s->rect().width / PixelsPerUnit() : 0.0f;
}

float Image::preferredHeight() const {
  const Sprite* s = activeSprite();
  return s ? s->rect().height / PixelsPerUnit() : 0.0f;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (rt == nullptr || activeSprite() == nullptr) return;
  // With both anchors on one point the size delta is the full size, not an offset from the
  // parent's size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(Vector2(preferredWidth(), preferredHeight()));
}

// ---- Text ----

Text::Text() { SetColor(Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f)); }

void Text::SetText(std::string value) {
  if (text_ == value) return;
  text_ = std::move(value);
  SetLayoutDirty();
}

void Text::SetFontSize(int value) {
  if (fontSize_ == value) return;
  fontSize_ = value;
  SetLayoutDirty();
}

// An estimate, not a measurement: each character counts as half the font size wide, and the
// longest line decides. "abc" over "de" at size 20 gives 3 * 0.5 * 20 = 30. Decoding first makes a
// multi-byte character count once.
float Text::preferredWidth() const {
  std::size_t longest = 0, current = 0;
  for (char32_t c : detail::DecodeUtf8(text_)) {
    if (c == U'\n') {
      longest = std::max(longest, current);
      current = 0;
    } else {
      ++current;
    }
  }
  // The last line has no newline to close it, so it is compared here.
  longest = std::max(longest, current);
  return static_cast<float>(longest) * 0.5f * static_cast<float>(fontSize_);
}

float Text::preferredHeight() const {
  if (text_.empty()) return 0.0f;
  // A trailing newline counts as a further line: "a\n" at size 20 and line spacing 1 is 40 high.
  // Counting bytes is enough, since no multi-byte UTF-8 sequence contains a newline byte.
  const auto lines = 1 + std::count(text_.begin(), text_.end(), '\n');
  return static_cast<float>(lines) * static_cast<float>(fontSize_) * lineSpacing;
}

}  // namespace engine

namespace engine::detail {

// Returns false, changing nothing, when the label is null or neither of the two text types.
bool SetLabelText(Behaviour* label, const std::string& text) {
  if (auto* rich = dynamic_cast<RichText*>(label)) {
    rich->SetText(text);
    return true;
  }
  if (auto* t = dynamic_cast<Text*>(label)) {
    t->SetText(text);
    return true;
  }
  return false;
}

}  // namespace engine::detail
