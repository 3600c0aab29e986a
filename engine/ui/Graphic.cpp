/*
 * Finds the canvas a graphic belongs to, holds its tint, and decides whether a pointer may hit it.
 * A hit needs the graphic active and enabled, and then the consent of the filters met while
 * climbing from its object towards the root. Enabling and disabling both mark the layout, but only
 * once the object is awake and has a RectTransform.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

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
      // Such a canvas ends the climb after its own object. The loop still runs on, so filters
      // beside the canvas are asked before the climb stops.
      if (detail::IsA<Canvas>(c.get()) && static_cast<const Canvas*>(c.get())->overrideSorting) continueUp = false;
      const ICanvasRaycastFilter* filter = c->AsCanvasRaycastFilter();
      if (filter == nullptr) continue;
      if (detail::IsA<CanvasGroup>(c.get())) {
        const auto* group = static_cast<const CanvasGroup*>(c.get());
        if (!group->enabled() || ignoreParentGroups) continue;
        // The flag is set before this group is asked, so the group still has its own say; it
        // silences only groups met later, while other kinds of filter are still asked.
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

}  // namespace engine
