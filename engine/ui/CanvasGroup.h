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
  const ICanvasRaycastFilter* AsCanvasRaycastFilter() const noexcept override { return this; }

  // The alpha everything under `object` is drawn with, from its groups.
  static float EffectiveAlpha(const GameObject* object);
  // The alpha `object` is drawn with in a walk down a canvas, given its parent's: its own groups on
  // top of `parentAlpha` unless one ignores the parents; at the walk's `root`, the whole chain's.
  static float DrawnAlpha(const GameObject* object, float parentAlpha, bool root);
  // Whether the groups above `object` let its selectables be used.
  static bool GroupsAllowInteraction(const GameObject* object);
};

}  // namespace engine
