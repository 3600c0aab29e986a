#pragma once
// AspectLetterbox: keeps a camera's picture at `targetAspect` by shrinking its viewport, with bars
// above and below or left and right. Runs once when it starts; a later window change is not followed.
// A screen without a size (or a target aspect that is not positive) keeps the whole view.

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Rect.h"

namespace tessivane::core {

class AspectLetterbox : public engine::MonoBehaviour {
 public:
  float targetAspect = 16.0f / 9.0f;

  void Start() override { Apply(); }
  // Sets the viewport of the camera on this object for the current screen.
  void Apply();
  // The normalised viewport for a screen of `width` by `height` pixels.
  static engine::Rect ViewportFor(int width, int height, float targetAspect);
};

}  // namespace tessivane::core
