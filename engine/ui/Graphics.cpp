// Graphic, Image and Text.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Utf8.h"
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

Canvas* Graphic::canvas() const {
  for (Transform* t = transform(); t != nullptr; t = t->parent())
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Graphic::CrossFadeColor(Color target, float, bool, bool useAlpha) {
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
  if (rectTransform() == nullptr) gameObject()->AddComponent<RectTransform>();
}

void Graphic::OnEnable() { SetLayoutDirty(); }
void Graphic::OnDisable() { SetLayoutDirty(); }

// ---- Image ----

void Image::SetSprite(Ref<Sprite> value) {
  if (sprite_.handle().index == value.handle().index && sprite_.handle().generation == value.handle().generation) return;
  sprite_ = value;
  SetLayoutDirty();
}

void Image::SetFillAmount(float value) { fillAmount_ = Mathf::Clamp01(value); }

bool Image::IsRaycastLocationValid(Vector2, const Camera*) const {
  if (alphaHitTestMinimumThreshold <= 0.0f) return true;
  if (alphaHitTestMinimumThreshold > 1.0f) return false;
  // TODO(render): sample the sprite texture's alpha under the point once Sprite lands.
  return true;
}

float Image::preferredWidth() const { return 0.0f; }
float Image::preferredHeight() const { return 0.0f; }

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
  longest = std::max(longest, current);
  return static_cast<float>(longest) * 0.5f * static_cast<float>(fontSize_);
}

float Text::preferredHeight() const {
  if (text_.empty()) return 0.0f;
  const auto lines = 1 + std::count(text_.begin(), text_.end(), '\n');
  return static_cast<float>(lines) * static_cast<float>(fontSize_) * lineSpacing;
}

}  // namespace engine

namespace engine::detail {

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
