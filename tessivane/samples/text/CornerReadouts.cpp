/*
 * Creates overlay labels at run time and places them by corner number, which indexes small tables
 * of anchors, pivots and alignments. The two camera overlays hang their label on the main camera,
 * while the canvas readout parents its own to this object's transform. Both readouts count frames
 * in Update and, once the interval has passed, hand count and elapsed time to ShowReading and
 * begin again. Awake must have made the label before Update does anything; without one, Update
 * returns at once.
 */
#include "tessivane/samples/text/CornerReadouts.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/text/FontAsset.h"
#include "tessivane/samples/text/CornerReadoutsTexts.h"

namespace tessivane::samples {

using namespace engine;

namespace {

constexpr std::string_view kOverlayFontAssetPath = "Fonts/Overlay";
constexpr std::string_view kOverlayMaterialPath = "Fonts/Overlay Material";
constexpr std::string_view kReadoutFormat = "{0:2} FPS\n{1:2} ms";
constexpr std::string_view kNoOverlayCameraText = "Corner overlay: no main camera; nothing is placed";

// Distance in front of the camera, in world units, at which the viewport corner is turned into a
// world point.
constexpr float kOverlayDepth = 100.0f;

// Font and material are looked up separately, and whichever fails to load leaves the label's
// current one in place.
void UseOverlayFont(RichText& label) {
  if (auto* font = Resources::Load<FontAsset>(kOverlayFontAssetPath)) label.SetFont(font);
  if (auto* material = Resources::Load<Material>(kOverlayMaterialPath)) label.SetFontSharedMaterial(material);
}

// A new overlay object with a world label, parented to the camera where it stands.
WorldRichText* MakeCameraLabel(Camera& camera) {
  GameObject* go = GameObject::Create(std::string(kOverlayObjectName));
  auto* label = go->AddComponent<WorldRichText>();
  go->transform()->SetParent(camera.transform(), true);
  // Zero local rotation makes the label face the same way as the camera, whatever direction that
  // is.
  go->transform()->SetLocalRotation(Quaternion::identity());
  return label;
}

// One reading: frames per second and milliseconds per frame since the interval began.
void ShowReading(RichText& label, std::string& colourTag, int frames, float seconds) {
  // 300 frames in 5 seconds give 60 frames per second and about 16.67 ms. The elapsed time must be
  // above zero, which holds for the callers as long as the sample interval is not negative.
  const float fps = static_cast<float>(frames) / seconds;
  // The lower bound keeps the division finite when the rate is zero.
  const float ms = 1000.0f / std::max(fps, 0.00001f);
  colourTag = std::string(ReadoutColourTag(fps));
  // The tag is joined in front of the format, so it colours both lines of the reading.
  label.SetText(colourTag + std::string(kReadoutFormat), fps, ms);
}

}  // namespace

std::string_view ReadoutColourTag(float fps) {
  if (fps < 10) return kReadoutLowTag;
  if (fps < 30) return kReadoutMiddleTag;
  return kReadoutHighTag;
}

void CornerInstructions::Awake() {
  if (!enabled()) return;
  viewCamera = Camera::main();
  if (!viewCamera) {
    Debug::LogError(kNoOverlayCameraText, this);
    return;
  }
  label = MakeCameraLabel(*viewCamera);
  overlayTransform = label->transform();
  UseOverlayFont(*label);
  label->SetFontSize(30);
  label->isOverlay = true;
  // Container, transform and camera must all be set before SetCorner, which returns without
  // placing anything if one is missing.
  textContainer = label->GetComponent<TextContainer>();
  SetCorner(corner);
  label->SetText(kInstructionsText);
}

void CornerInstructions::SetCorner(int c) {
  if (c < 0 || c > 3 || !textContainer || !overlayTransform || !viewCamera) return;
  static constexpr TextContainerAnchors kAnchors[4] = {TextContainerAnchors::TopLeft,
                                                       TextContainerAnchors::BottomLeft,
                                                       TextContainerAnchors::TopRight,
                                                       TextContainerAnchors::BottomRight};
  // Viewport coordinates run from 0,0 at the bottom left to 1,1 at the top right. The same pair
  // serves as pivot, so the text extends inwards from its corner. The entries must stay in the
  // order of the anchors above.
  static constexpr Vector2 kPoints[4] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
  const auto i = static_cast<std::size_t>(c);
  // Anchor and pivot are touched only when the corner differs, but the position below is set on
  // every call.
  if (textContainer->anchorPosition() != kAnchors[i]) {
    textContainer->SetAnchorPosition(kAnchors[i]);
    textContainer->SetPivot(kPoints[i]);
    textContainer->SetHasChanged(true);
  }
  overlayTransform->SetPosition(
      viewCamera->ViewportToWorldPoint(Vector3(kPoints[i].x, kPoints[i].y, kOverlayDepth)));
}

void FrameRateReadout::Awake() {
  if (!enabled()) return;
  viewCamera = Camera::main();
  // A very high target keeps the frame cap from limiting the measured rate. It applies to the
  // whole application and is set even when no camera is found.
  Application::targetFrameRate = 9999;
  if (!viewCamera) {
    Debug::LogError(kNoOverlayCameraText, this);
    return;
  }
  label = MakeCameraLabel(*viewCamera);
  UseOverlayFont(*label);
  readoutTransform = label->transform();
  label->SetTextWrappingMode(TextWrappingMode::NoWrap);
  label->SetFontSize(24);
  PlaceAtCorner(corner);
  // Recording the corner here stops the first Update from placing the label a second time.
  lastCorner = corner;
}

void FrameRateReadout::Start() {
  // Counting begins in Start, so time spent between Awake and Start does not lower the first
  // reading.
  intervalStart = Time::realtimeSinceStartup();
  frameCount = 0;
}

void FrameRateReadout::Update() {
  if (!label) return;
  if (lastCorner != corner) PlaceAtCorner(corner);
  // Remembered even if the number was out of range, so a bad corner is tried once and not on every
  // frame.
  lastCorner = corner;
  frameCount += 1;
  const float now = Time::realtimeSinceStartup();
  if (now > intervalStart + sampleInterval) {
    // Divides by the time that really passed, not by the nominal interval: 151 frames over 5.03
    // seconds read as 30.02, even though the interval is 5.
    ShowReading(*label, colourTag, frameCount, now - intervalStart);
    intervalStart = now;
    frameCount = 0;
  }
}

void FrameRateReadout::PlaceAtCorner(int c) {
  if (!label) return;
  // The margin is set before the range check, so it applies for an invalid corner too.
  label->SetMargin(Vector4(1, 1, 1, 1));
  if (c < 0 || c > 3 || !readoutTransform || !viewCamera) return;
  static constexpr TextAlignment kAlignments[4] = {TextAlignment::TopLeft, TextAlignment::BottomLeft,
                                                   TextAlignment::TopRight, TextAlignment::BottomRight};
  static constexpr Vector2 kPoints[4] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
  const auto i = static_cast<std::size_t>(c);
  label->SetAlignment(kAlignments[i]);
  label->SetPivot(kPoints[i]);
  readoutTransform->SetPosition(
      viewCamera->ViewportToWorldPoint(Vector3(kPoints[i].x, kPoints[i].y, kOverlayDepth)));
}

void UiFrameRateReadout::Awake() {
  if (!enabled()) return;
  Application::targetFrameRate = 1000;
  GameObject* go = GameObject::Create(std::string(kOverlayObjectName));
  readoutRect = go->AddComponent<RectTransform>();
  // Passing false keeps the local values rather than the world placement, so the new rectangle
  // takes its place relative to the parent.
  readoutRect->SetParent(transform(), false);
  label = go->AddComponent<CanvasRichText>();
  UseOverlayFont(*label);
  label->SetTextWrappingMode(TextWrappingMode::NoWrap);
  label->SetFontSize(36);
  label->isOverlay = true;
  PlaceAtCorner(corner);
  lastCorner = corner;
}

void UiFrameRateReadout::Start() {
  intervalStart = Time::realtimeSinceStartup();
  frameCount = 0;
}

void UiFrameRateReadout::Update() {
  if (!label) return;
  if (lastCorner != corner) PlaceAtCorner(corner);
  lastCorner = corner;
  frameCount += 1;
  const float now = Time::realtimeSinceStartup();
  // Same measuring scheme as the camera readout: the interval restarts at the current time, so a
  // late frame is not carried into the next reading.
  if (now > intervalStart + sampleInterval) {
    ShowReading(*label, colourTag, frameCount, now - intervalStart);
    intervalStart = now;
    frameCount = 0;
  }
}

void UiFrameRateReadout::PlaceAtCorner(int c) {
  if (c < 0 || c > 3 || !label || !readoutRect) return;
  static constexpr TextAlignment kAlignments[4] = {TextAlignment::TopLeft, TextAlignment::BottomLeft,
                                                   TextAlignment::TopRight, TextAlignment::BottomRight};
  static constexpr Vector2 kPivots[4] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
  // Anchors sit one hundredth of the parent's size inside its edges: 19.2 units on a parent 1920
  // wide.
  static constexpr Vector2 kAnchors[4] = {{0.01f, 0.99f}, {0.01f, 0.01f}, {0.99f, 0.99f}, {0.99f, 0.01f}};
  const auto i = static_cast<std::size_t>(c);
  label->SetAlignment(kAlignments[i]);
  readoutRect->SetPivot(kPivots[i]);
  readoutRect->SetAnchorMin(kAnchors[i]);
  // Equal minimum and maximum anchors pin the rectangle to a point, so it does not stretch with
  // the parent.
  readoutRect->SetAnchorMax(kAnchors[i]);
  // The pivot pair is reused as a small offset: 0,0 at the bottom left, 1,1 at the top right.
  readoutRect->SetAnchoredPosition(kPivots[i]);
}

}  // namespace tessivane::samples
