/*
 * Places and sizes one tooltip panel within its canvas. Awake claims the instance, takes both
 * rects, hides the root and starts listening for scene unloads. Show sets the text, fits the
 * height and activates the root; while it is active, Update converts the mouse position to canvas
 * coordinates, adds the offset and clamps the result.
 */
#include "tessivane/core/interface/TooltipManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/platform/Debug.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransformUtility.h"
#include "tessivane/core/Singleton.h"

namespace tessivane::core {

using namespace engine;

namespace {

constexpr std::string_view kTooltipNotWiredText = "TooltipManager: the tooltip root and canvas must be set.";

}  // namespace

void TooltipManager::Awake() {
  if (!ClaimSingleton(this, Instance)) return;
  if (!tooltipRoot || !canvas) {
    Debug::LogError(kTooltipNotWiredText, this);
    return;
  }
  tooltipRect = dynamic_cast<RectTransform*>(tooltipRoot->transform());
  canvasRect = canvas->rectTransform();
  tooltipRoot->SetActive(false);
  SceneManager::sceneUnloaded().Add(this, &TooltipManager::OnSceneUnloaded);
  listening_ = true;
}

void TooltipManager::OnDestroy() {
  // listening_ is set only at the end of Awake, so a manager that returned early there has nothing
  // to remove.
  if (listening_) SceneManager::sceneUnloaded().Remove(this, &TooltipManager::OnSceneUnloaded);
  listening_ = false;
}

void TooltipManager::OnSceneUnloaded(Scene*) { Hide(); }

void TooltipManager::Update() {
  if (!tooltipRoot || !tooltipRoot->activeSelf() || !canvas || !canvasRect || !tooltipRect) return;
  const Vector3 mouse = Input::mousePosition();
  const Camera* camera = canvas->renderMode() == RenderMode::ScreenSpaceOverlay ? nullptr
                                                                                : canvas->worldCamera.get();
  // Used whatever the conversion reports, as the engine leaves the point at zero when the ray misses.
  Vector2 local = Vector2::zero();
  RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect.get(), Vector2(mouse.x, mouse.y), camera,
                                                           local);
  // The panel's edges relative to its anchored position, and the canvas's edges.
  const Rect panel = tooltipRect->rect();
  const Rect area = canvasRect->rect();
  Vector2 at = local + offset;
  // With the canvas bottom at -300, a panel from -100 to 0, offset.y -15 and the pointer at -250,
  // the panel would reach -365. It moves to -250 + 15 + 100 = -135, which puts its bottom edge at
  // -235, 15 above the pointer.
  if (at.y + panel.yMin() < area.yMin()) at.y = local.y - offset.y - panel.yMin();
  // A panel larger than the canvas keeps its left and top edges on it, where its text begins.
  const float left = area.xMin() - panel.xMin(), right = area.xMax() - panel.xMax();
  // std::clamp needs its low bound not to exceed its high one, so the oversized panel is handled
  // first. For a canvas from -400 to 400 and a panel from 0 to 200 the bounds are -400 and 200,
  // and an x of 350 becomes 200.
  at.x = right < left ? left : std::clamp(at.x, left, right);
  const float bottom = area.yMin() - panel.yMin(), top = area.yMax() - panel.yMax();
  at.y = top < bottom ? top : std::clamp(at.y, bottom, top);
  tooltipRect->SetAnchoredPosition(at);
}

void TooltipManager::Show(std::string_view text) {
  if (tooltipLabel) tooltipLabel->SetText(text);
  // Must follow SetText, because the height is measured from the label's current text.
  FitToText();
  if (tooltipRoot) tooltipRoot->SetActive(true);
}

void TooltipManager::FitToText() {
  if (!tooltipLabel || !tooltipRect) return;
  auto* labelRect = dynamic_cast<RectTransform*>(tooltipLabel->transform());
  if (labelRect == nullptr || labelRect == tooltipRect.get() || labelRect->parent() != tooltipRect.get()) return;
  // Only a label anchored from the panel's bottom to its top qualifies; for other anchors
  // sizeDelta.y is not the difference between the two heights.
  if (labelRect->anchorMin().y != 0.0f || labelRect->anchorMax().y != 1.0f) return;
  // For a stretched label sizeDelta.y is its height minus the panel's. At -20 the margin is 20, so
  // a text 60 high gives a panel 80 high.
  const float margin = -labelRect->sizeDelta().y;
  const float textHeight = tooltipLabel->GetPreferredValues(labelRect->rect().width).y;
  tooltipRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, textHeight + margin);
}

void TooltipManager::Hide() {
  if (tooltipRoot) tooltipRoot->SetActive(false);
}

}  // namespace tessivane::core
