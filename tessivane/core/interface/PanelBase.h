#pragma once
// PanelBase: the base of menu panels and popups. It owns the panel's canvas group, shows the panel at
// full opacity and closes it by destroying its object. A subclass that overrides Awake calls the base
// first; one that overrides Close cleans up first and calls the base last.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace tessivane::core {

class PanelBase : public engine::MonoBehaviour {
 public:
  // The canvas group on the panel's own object, taken (or added) when the panel wakes.
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void Awake() override;
  // Activates the panel's object at full opacity.
  virtual void Show();
  // Destroys the panel's object at the end of the frame.
  virtual void Close();

  ENGINE_MESSAGES(PanelBase, MonoBehaviour, ENGINE_MESSAGE(Show), ENGINE_MESSAGE(Close))
};

}  // namespace tessivane::core
