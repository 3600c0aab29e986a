#pragma once
// UIBehaviour: the base of the canvas UI components. Adds the notifications the UI needs beyond the
// life-cycle messages: the object's rectangle changed size, its CanvasGroup settings changed, and
// IsActive (enabled on an active object).
//
// Conventions of this module: a property whose change needs no reaction is a plain field (colours,
// flags read when used); one that must update something (layout, state, events) is a getter with a
// Set... method, as in the engine core.

#include "engine/core/MonoBehaviour.h"

namespace engine {

class UIBehaviour : public MonoBehaviour {
 public:
  virtual bool IsActive() const { return isActiveAndEnabled(); }
  // The RectTransform of this object changed size (its own settings or its parent's rectangle).
  virtual void OnRectTransformDimensionsChange() {}
};

}  // namespace engine
