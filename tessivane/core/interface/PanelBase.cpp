/*
 * Finds or adds the panel's canvas group at wake, so that Show can restore its opacity; without a
 * group Show only activates the object.
 */
#include "tessivane/core/interface/PanelBase.h"

namespace tessivane::core {

using namespace engine;

void PanelBase::Awake() {
  canvasGroup = GetComponent<CanvasGroup>();
  if (!canvasGroup) canvasGroup = gameObject()->AddComponent<CanvasGroup>();
}

void PanelBase::Show() {
  gameObject()->SetActive(true);
  if (canvasGroup) canvasGroup->alpha = 1.0f;
}

void PanelBase::Close() { Destroy(gameObject()); }

}  // namespace tessivane::core
