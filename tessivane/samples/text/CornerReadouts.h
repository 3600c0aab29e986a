#pragma once
// Labels pinned to a corner of the view: CornerInstructions shows a fixed text in front of the main
// camera; FrameRateReadout (in front of the camera) and UiFrameRateReadout (on a canvas) measure the
// frame rate in real time over an interval and show frames per second and milliseconds per frame,
// coloured by speed. Corners: 0 top left, 1 bottom left, 2 top right, 3 bottom right.

#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/text/RichText.h"
#include "engine/text/TextContainer.h"
#include "engine/ui/RectTransform.h"

namespace tessivane::samples {

class CornerInstructions : public engine::MonoBehaviour {
 public:
  int corner = 1;
  engine::Ref<engine::WorldRichText> label;
  engine::Ref<engine::TextContainer> textContainer;
  engine::Ref<engine::Transform> overlayTransform;
  engine::Ref<engine::Camera> viewCamera;

  void Awake() override;
  void SetCorner(int c);
};

// The colour prefix of a reading: low below 10 frames per second, middle below 30, high from 30.
std::string_view ReadoutColourTag(float fps);

class FrameRateReadout : public engine::MonoBehaviour {
 public:
  float sampleInterval = 5.0f;
  float intervalStart = 0.0f;
  int frameCount = 0;
  int corner = 2;
  std::string colourTag;
  engine::Ref<engine::WorldRichText> label;
  engine::Ref<engine::Transform> readoutTransform;
  engine::Ref<engine::Camera> viewCamera;
  int lastCorner = 2;

  void Awake() override;
  void Start() override;
  void Update() override;
  void PlaceAtCorner(int c);
};

class UiFrameRateReadout : public engine::MonoBehaviour {
 public:
  float sampleInterval = 5.0f;
  float intervalStart = 0.0f;
  int frameCount = 0;
  int corner = 2;
  std::string colourTag;
  engine::Ref<engine::CanvasRichText> label;
  engine::Ref<engine::RectTransform> readoutRect;
  int lastCorner = 2;

  void Awake() override;
  void Start() override;
  void Update() override;
  void PlaceAtCorner(int c);
};

}  // namespace tessivane::samples
