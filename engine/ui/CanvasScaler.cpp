/*
 * Turns a screen size into a canvas scale according to the scaler's mode. Handle does not compute
 * the scale itself: it hands over referencePixelsPerUnit and has the canvas update its root
 * rectangle.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor;
    case ScaleMode::ConstantPhysicalSize:
      return scaleFactor;  // 96 DPI against a 96 DPI reference
    case ScaleMode::ScaleWithScreenSize: {
      // Keeps zero and negative sizes away from the divisions and logarithms below.
      if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
      const float wr = screen.x / referenceResolution.x;
      const float hr = screen.y / referenceResolution.y;
      switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
          return Mathf::Min(wr, hr);
        case ScreenMatchMode::Shrink:
          return Mathf::Max(wr, hr);
        case ScreenMatchMode::MatchWidthOrHeight: {
          // A logarithmic blend, so matching halfway between a 2x and a 0.5x ratio gives 1.
          const float lw = std::log2(wr), lh = std::log2(hr);
          // A 1600x600 screen against 800x600 has ratios 2 and 1, so lw is 1 and lh is 0: match 0
          // gives 2, match 1 gives 1, and 0.5 gives about 1.41.
          return std::pow(2.0f, lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
        }
      }
    }
  }
  return 1.0f;
}

void CanvasScaler::Handle() {
  if (auto* canvas = GetComponent<Canvas>()) {
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
    canvas->UpdateRootRect();
  }
}

}  // namespace engine
