#pragma once
// Raycasters find what a pointer is over. GraphicRaycaster sits on a canvas and tests the graphics of
// that canvas and of nested canvases that have no raycaster of their own: a graphic is hit when it is
// a raycast target on an active object, enabled, its rectangle holds the point, and the raycast
// filters above it (alpha hit tests, CanvasGroup.blocksRaycasts) let it through.

#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Canvas;

class BaseRaycaster : public UIBehaviour {
 public:
  virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
  virtual Camera* eventCamera() const = 0;

  void OnEnable() override;
  void OnDisable() override;
};

class GraphicRaycaster : public BaseRaycaster {
 public:
  // Skip graphics that face away from the viewer (turned round about x or y).
  bool ignoreReversedGraphics = true;

  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() const override;

 private:
  Canvas* canvas() const;
};

}  // namespace engine
