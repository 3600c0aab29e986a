#pragma once
// The canvas masks. RectMask2D clips what its object and the objects under it draw to its rectangle;
// Mask shows what the objects under it draw only where the image on its object draws (its pixels of
// alpha above 0), and that image itself only with showMaskGraphic. A mask without an image masks
// nothing. Both refuse pointer rays outside their rectangle, so what they hide cannot be clicked.

#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
  const ICanvasRaycastFilter* AsCanvasRaycastFilter() const noexcept override { return this; }
};

class Mask : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  bool showMaskGraphic = true;
  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
  const ICanvasRaycastFilter* AsCanvasRaycastFilter() const noexcept override { return this; }
};

}  // namespace engine
