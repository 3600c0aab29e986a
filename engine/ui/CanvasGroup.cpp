/*
 * Walks from an object up through its parents and combines the enabled CanvasGroups it meets:
 * alphas multiply, so 0.5 under 0.5 draws at 0.25, while a single group that is not interactable
 * refuses interaction. DrawnAlpha builds the same product one level at a time, for a caller that
 * already holds the parent's alpha.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
  float alpha = 1.0f;
  for (const Transform* t = object->transform(); t != nullptr; t = t->parent()) {
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      alpha *= g->alpha;
      if (g->ignoreParentGroups) return alpha;
    }
  }
  return alpha;
}

float CanvasGroup::DrawnAlpha(const GameObject* object, float parentAlpha, bool root) {
  if (root) return EffectiveAlpha(object);
  float alpha = 1.0f;
  for (CanvasGroup* g : object->GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    alpha *= g->alpha;
    if (g->ignoreParentGroups) return alpha;
  }
  return alpha * parentAlpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
  for (const Transform* t = object->transform(); t != nullptr; t = t->parent()) {
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      // Tested before ignoreParentGroups, so a group that ignores its parents can still refuse for
      // itself.
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace engine
