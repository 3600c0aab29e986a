#pragma once
// CanvasGroup: settings shared by everything under an object: alpha, whether its selectables are
// interactable and whether its graphics take pointer rays. Groups multiply down the hierarchy until
// a group with ignoreParentGroups.

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"

namespace engine {

class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  bool IsRaycastLocationValid(Vector2, const Camera*) const override { return blocksRaycasts; }

  // The alpha everything under `object` is drawn with, from its groups.
  static float EffectiveAlpha(const GameObject* object);
  // Whether the groups above `object` let its selectables be used.
  static bool GroupsAllowInteraction(const GameObject* object);
};

}  // namespace engine
