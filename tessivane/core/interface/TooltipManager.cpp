#include "tessivane/core/interface/TooltipManager.h"

#include "engine/input/Input.h"
#include "engine/platform/Debug.h"
#include "engine/ui/RectTransformUtility.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/Singleton.h"

namespace tessivane::core {

using namespace engine;

void TooltipManager::Awake() {
  if (!ClaimSingleton(this, Instance)) return;
  if (!tooltipRoot || !canvas) {
    Debug::LogError(kTooltipNotWiredText, this);
    return;
  }
  tooltipRect = dynamic_cast<RectTransform*>(tooltipRoot->transform());
  canvasRect = canvas->rectTransform();
  tooltipRoot->SetActive(false);
}

void TooltipManager::Update() {
  if (!tooltipRoot || !tooltipRoot->activeSelf() || !canvas || !canvasRect || !tooltipRect) return;
  const Vector3 mouse = Input::mousePosition();
  const Camera* camera = canvas->renderMode() == RenderMode::ScreenSpaceOverlay ? nullptr
                                                                                : canvas->worldCamera.get();
  // Used whatever the conversion reports, as the engine leaves the point at zero when the ray misses.
  Vector2 local = Vector2::zero();
  RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect.get(), Vector2(mouse.x, mouse.y), camera,
                                                           local);
  tooltipRect->SetAnchoredPosition(local + offset);
}

void TooltipManager::Show(std::string_view text) {
  if (tooltipLabel) tooltipLabel->SetText(text);
  if (tooltipRoot) tooltipRoot->SetActive(true);
}

void TooltipManager::Hide() {
  if (tooltipRoot) tooltipRoot->SetActive(false);
}

}  // namespace tessivane::core
