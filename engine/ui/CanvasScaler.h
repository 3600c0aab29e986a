#pragma once
// CanvasScaler: how a root canvas's scale factor follows the screen. ConstantPixelSize uses
// scaleFactor as given; ScaleWithScreenSize scales from a reference resolution, matching width,
// height or a logarithmic blend of the two. Physical size needs a screen DPI, which the headless
// player does not have: it is taken as 96 DPI.

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasScaler : public UIBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;
  float referencePixelsPerUnit = 100.0f;

  // The scale factor for a screen of `screenSize` pixels.
  float ComputeScaleFactor(Vector2 screenSize) const;
  // Applies the computed factor to the canvas on this object.
  void Handle();

  void OnEnable() override { Handle(); }
};

}  // namespace engine
