#pragma once
// Raycasters find what a pointer is over. GraphicRaycaster sits on a canvas and tests the graphics
// and rich-text labels of that canvas and of nested canvases that have no raycaster of their own. One
// is hit when it is enabled on an active object (a graphic also a raycast target), its rectangle holds
// the point, and the raycast filters above it (alpha hit tests, CanvasGroup.blocksRaycasts) let it
// through. Labels always take rays, as the engine's texts do by default; put them under a CanvasGroup
// that does not block to let the pointer pass.

#include <cstdint>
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
  // Whether a raycast now could find other hits than one made after `mark` (a change epoch taken
  // before it, HierarchyStamp.h) at the same point, the hierarchy unchanged. By default a change
  // anywhere counts.
  virtual bool ChangedSince(std::uint64_t mark) const;

  void OnEnable() override;
  void OnDisable() override;
};

class GraphicRaycaster : public BaseRaycaster {
 public:
  // Skip graphics that face away from the viewer (turned round about x or y).
  bool ignoreReversedGraphics = true;

  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() const override;
  // Only a change under its canvas, to the canvas or an object above it, or to its camera's place.
  bool ChangedSince(std::uint64_t mark) const override;

 private:
  Canvas* canvas() const;
};

}  // namespace engine

namespace engine {

// Physics2DRaycaster: on a camera, lets pointer events reach objects with 2D colliders (sprites in the
// world) the way they reach UI graphics. The pointer's ray through the camera meets each collider in
// its own object's plane; the hits sort among themselves as Physics2D orders them (by their sprites'
// drawing order) and with UI hits by sorting layer and order.
class Physics2DRaycaster : public BaseRaycaster {
 public:
  // Layers that take pointer events, within the camera's culling mask.
  int eventMask = -1;

  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() const override;
};

}  // namespace engine
