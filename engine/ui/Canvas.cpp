/*
 * Finds a canvas's place among nested canvases and fits a root screen-space canvas to its screen
 * or camera. Each query walks the hierarchy anew through ParentCanvas, so reparenting or disabling
 * a canvas shows at the next call with nothing to refresh. Enabling a canvas lists it in the
 * shared UI state; ForceUpdateCanvases then sizes the listed canvases before it rebuilds the
 * marked layouts and raises willRenderCanvases, so layouts work from current canvas sizes.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/CanvasDrawing.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIState.h"

namespace engine {

namespace {

// Only enabled canvases count: a disabled one in between is passed over, and a canvas beneath it
// answers to the next enabled one up.
const Canvas* ParentCanvas(const Canvas* canvas) {
  for (Transform* t = canvas->transform()->parent(); t != nullptr; t = t->parent())
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}

}  // namespace

RenderMode Canvas::renderMode() const { return isRootCanvas() ? renderMode_ : rootCanvas()->renderMode_; }

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  UpdateRootRect();
}

std::string Canvas::sortingLayerName() const {
  // An ID without a layer name reads as the Default layer, while sortingLayerID itself stays as it
  // is.
  std::string name = SortingLayer::IDToName(sortingLayerID);
  return name.empty() ? SortingLayer::IDToName(SortingLayer::kDefaultId) : name;
}

void Canvas::SetSortingLayerName(const std::string& name) { sortingLayerID = SortingLayer::NameToID(name); }

float Canvas::scaleFactor() const { return isRootCanvas() ? scaleFactor_ : rootCanvas()->scaleFactor_; }

void Canvas::SetScaleFactor(float factor) {
  // The negated test refuses NaN along with zero and negatives, as UpdateRootRect divides by this
  // factor.
  if (!(factor > 0.0f)) return;
  scaleFactor_ = factor;
  UpdateRootRect();
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (const Canvas* c = ParentCanvas(this); c != nullptr; c = ParentCanvas(c)) root = c;
  return const_cast<Canvas*>(root);
}

bool Canvas::isRootCanvas() const { return ParentCanvas(this) == nullptr; }

const Canvas* Canvas::sortingCanvas() const {
  const Canvas* c = this;
  // An overriding canvas ends the climb: a plain canvas inside an overriding popup sorts with the
  // popup, not with the root.
  while (!c->overrideSorting) {
    const Canvas* parent = ParentCanvas(c);
    if (parent == nullptr) break;
    c = parent;
  }
  return c;
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  switch (root->renderMode_) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return root->worldCamera.get();
    case RenderMode::WorldSpace:
      return root->worldCamera ? root->worldCamera.get() : Camera::main();
  }
  return nullptr;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Canvas::Awake() {
  if (rectTransform() == nullptr) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  detail::RegisterCanvasDrawing();
  detail::AddUnique(detail::UI().canvases, this);
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->isActiveAndEnabled())
    scaler->Handle();
  UpdateRootRect();
}

void Canvas::OnDisable() {
  if (detail::UIState* ui = detail::UIOrNull()) detail::RemoveItem(ui->canvases, this);
}

void Canvas::UpdateRootRect() {
  RectTransform* rt = rectTransform();
  if (rt == nullptr || !isActiveAndEnabled() || !isRootCanvas()) return;
  if (renderMode_ == RenderMode::WorldSpace) return;
  // A camera canvas without a camera is drawn as an overlay, so it is laid out as one.
  const Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
  const Vector2 screen = camera ? Vector2(static_cast<float>(camera->pixelWidth()),
                                          static_cast<float>(camera->pixelHeight()))
                                : detail::ScreenSize();
  if (screen.x <= 0.0f || screen.y <= 0.0f) return;
  // An enabled CanvasScaler has the last word: a positive result replaces whatever SetScaleFactor
  // stored.
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->isActiveAndEnabled()) {
    const float factor = scaler->ComputeScaleFactor(screen);
    if (factor > 0.0f) scaleFactor_ = factor;
  }
  const float s = scaleFactor_;
  // With both anchors at zero, sizeDelta is the full size, here in UI units: a 1920 by 1080 screen
  // at factor 2 gives 960 by 540, and the scale set below brings that back to the screen's size.
  // Each setter runs only when its value differs.
  if (rt->anchorMin() != Vector2::zero()) rt->SetAnchorMin(Vector2::zero());
  if (rt->anchorMax() != Vector2::zero()) rt->SetAnchorMax(Vector2::zero());
  if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot(Vector2(0.5f, 0.5f));
  const Vector2 size(screen.x / s, screen.y / s);
  if (rt->sizeDelta() != size) rt->SetSizeDelta(size);

  Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
  Quaternion rotation = Quaternion::identity();
  float unit = 1.0f;  // world units per pixel
  if (camera != nullptr) {
    // planeDistance in front of the camera, scaled so the canvas just fills the camera's view.
    const float distance = Mathf::Clamp(planeDistance, camera->nearClipPlane, camera->farClipPlane);
    const float viewHeight = camera->orthographic
                                 ? 2.0f * camera->orthographicSize
                                 : 2.0f * distance * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    // An orthographic size of 5 shows 10 world units, so on a screen 1000 pixels high one pixel is
    // 0.01 units.
    unit = viewHeight / screen.y;
    const Transform* eye = camera->transform();
    centre = eye->position() + eye->forward() * distance;
    rotation = eye->rotation();
  }
  const Vector3 scale(unit * s, unit * s, unit * s);
  if (rt->localScale() != scale) rt->SetLocalScale(scale);
  if (rt->rotation() != rotation) rt->SetRotation(rotation);
  if (rt->position() != centre) rt->SetPosition(centre);
}

void Canvas::ForceUpdateCanvases() {
  detail::UIState& ui = detail::UI();
  // A copy, so that a canvas enabled or disabled while the others are being sized cannot upset the
  // loop.
  auto canvases = ui.canvases;
  for (const Ref<Canvas>& c : canvases)
    if (c) c->UpdateRootRect();
  detail::RebuildMarkedLayouts();
  ui.willRenderCanvases.Invoke();
}

Event<>& Canvas::willRenderCanvases() { return detail::UI().willRenderCanvases; }

}  // namespace engine
