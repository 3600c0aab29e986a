#pragma once
// Canvas: the root (or a nested group) of UI drawing. A root canvas in screen space sizes its
// RectTransform to the screen, divided by its scale factor; a world-space canvas is placed like any
// object. Nested canvases take their render mode and camera from the root; with overrideSorting they
// sort on their own layer and order (popups rise above the screen they open over), otherwise with
// their parent.
//
// Canvas::ForceUpdateCanvases runs what the engine does before drawing: root canvas sizes, the marked
// layout rebuilds, then willRenderCanvases (labels rebuild there). It also runs once every frame after
// LateUpdate.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Components that can refuse a pointer at a point (an image's transparent pixels, a blocking group).
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

class Canvas : public Behaviour {
 public:
  // The root canvas's mode (nested canvases follow it).
  RenderMode renderMode() const;
  void SetRenderMode(RenderMode mode);
  // The camera of a camera or world-space canvas. Nested canvases use the root's.
  Ref<Camera> worldCamera;
  float planeDistance = 100.0f;

  bool overrideSorting = false;
  int sortingOrder = 0;
  // An unknown layer name selects the Default layer (with SortingLayer's warning).
  std::string sortingLayerName() const;
  void SetSortingLayerName(const std::string& name);
  int sortingLayerID = 0;

  // UI units to screen pixels; a nested canvas reports its root's.
  float scaleFactor() const;
  void SetScaleFactor(float factor);
  float referencePixelsPerUnit = 100.0f;

  // The topmost canvas above (or this one).
  Canvas* rootCanvas() const;
  bool isRootCanvas() const;
  // The canvas whose sorting this one draws with: itself when root or overriding, else its parent's.
  const Canvas* sortingCanvas() const;
  // The camera pointer events are seen through: none for overlay (or a camera canvas without one).
  Camera* eventCamera() const;
  RectTransform* rectTransform() const;

  static void ForceUpdateCanvases();
  // Raised by ForceUpdateCanvases after layout, every frame.
  static Event<>& willRenderCanvases();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Sizes a root screen-space canvas to the screen (the engine calls this before input and drawing).
  void UpdateRootRect();

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  float scaleFactor_ = 1.0f;
};

}  // namespace engine
