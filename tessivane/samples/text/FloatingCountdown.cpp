/*
 * Runs a repeating countdown on a text object kept apart from the component's own. Awake makes
 * that object and looks for the camera, Start puts the chosen kind of label on it, and a coroutine
 * then carries each run frame by frame. Both kinds share CountRoutine, which ends by resetting the
 * place and starting a fresh coroutine. The references to the label and to the two transforms are
 * shared state, tested each frame because those objects can vanish while the coroutine waits.
 */
#include "tessivane/samples/text/FloatingCountdown.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/math/Random.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "tessivane/samples/text/Constants.h"

namespace tessivane::samples {

using namespace engine;

namespace {

constexpr std::string_view kFloatingObjectSuffix = " (countdown)";
constexpr std::string_view kNoLegacyFontText =
    "FloatingCountdown: no legacy font at Fonts/Legacy; the text mesh draws without one";
constexpr std::string_view kNoMainCameraText =
    "FloatingCountdown: no main camera; the countdown will not turn with one";

constexpr float kCountSeconds = 2.0f;
constexpr float kFadeFromCount = 3.0f;
const Vector3 kFloatHeight(0, 15, 0);

// The channels are drawn into locals one by one because the evaluation order of call arguments is
// not fixed.
Color32 RandomOpaqueColour() {
  const auto red = static_cast<uint8_t>(Random::Range(kRandomColourLowestChannel, 255));
  const auto green = static_cast<uint8_t>(Random::Range(kRandomColourLowestChannel, 255));
  const auto blue = static_cast<uint8_t>(Random::Range(kRandomColourLowestChannel, 255));
  return Color32(red, green, blue, 255);
}

// Equal to a thousandth, as the values truncated towards zero compare.
bool SameToAThousandth(float a, float b) { return std::trunc(a * 1000.0) == std::trunc(b * 1000.0); }

// Small jitter counts as no movement: 1.0004 and 1.0001 both truncate to 1000, while 1.0004 and
// 1.0011 differ.
bool Unmoved(Vector3 a, Vector3 b) {
  return SameToAThousandth(a.x, b.x) && SameToAThousandth(a.y, b.y) && SameToAThousandth(a.z, b.z);
}

// The components are compared, not the rotation they stand for, so q and -q count as different;
// that costs one needless turn and nothing else.
bool Unturned(Quaternion a, Quaternion b) {
  return SameToAThousandth(a.x, b.x) && SameToAThousandth(a.y, b.y) && SameToAThousandth(a.z, b.z) &&
         SameToAThousandth(a.w, b.w);
}

template <std::size_t... K>
std::array<WaitForSeconds, sizeof...(K)> MakeWaits(std::index_sequence<K...>) {
  return {WaitForSeconds(static_cast<float>(K + 1) * 0.05f)...};
}

}  // namespace

const std::array<WaitForSeconds, 20>& FloatingCountdown::RespawnWaits() {
  static const std::array<WaitForSeconds, 20> waits = MakeWaits(std::make_index_sequence<20>());
  return waits;
}

// The object is made here but left bare, since labelKind may still be set between waking and the
// start message.
void FloatingCountdown::Awake() {
  ownTransform = transform();
  floatingObject = GameObject::Create(gameObject()->name + std::string(kFloatingObjectSuffix));
  if (Camera* camera = Camera::main())
    cameraTransform = camera->transform();
  else
    Debug::LogWarning(kNoMainCameraText, this);
}

void FloatingCountdown::Start() {
  if (!floatingObject) return;
  if (labelKind == 0) {
    floatingLabel = floatingObject->AddComponent<WorldRichText>();
    floatingLabel->SetRectSize({3, 3});
    // Taken only after the label is added, because adding it replaces the object's transform; a
    // reference fetched earlier would not be the one in use.
    floatingTransform = floatingObject->transform();
    floatingTransform->SetPosition(ownTransform->position() + kFloatHeight);
    floatingLabel->SetAlignment(TextAlignment::Center);
    floatingLabel->SetColor(RandomOpaqueColour());
    floatingLabel->SetFontSize(24);
    floatingLabel->fontFeatures.clear();
    floatingLabel->SetText("");
    floatingLabel->isTextObjectScaleStatic = scaleIsStatic;
    StartCoroutine(CountLabelRoutine());
  } else if (labelKind == 1) {
    floatingTransform = floatingObject->transform();
    floatingTransform->SetPosition(ownTransform->position() + kFloatHeight);
    floatingMesh = floatingObject->AddComponent<TextMesh>();
    if (auto* font = Resources::Load<Font>(kLegacyFontPath)) {
      floatingMesh->font = font;
      if (auto* renderer = floatingObject->GetComponent<Renderer>()) renderer->SetMaterial(font->material.get());
    } else {
      Debug::LogWarning(kNoLegacyFontText, this);
    }
    floatingMesh->color = Color(RandomOpaqueColour());
    floatingMesh->anchor = TextAnchor::LowerCenter;
    floatingMesh->fontSize = 24;
    StartCoroutine(CountMeshRoutine());
  }
}

Task FloatingCountdown::CountLabelRoutine() { return CountRoutine(false); }

Task FloatingCountdown::CountMeshRoutine() { return CountRoutine(true); }

Task FloatingCountdown::CountRoutine(bool mesh) {
  const float startCount = Random::Range(5.0f, 20.0f);
  float count = startCount;
  const Vector3 startPosition = floatingTransform->position();
  // Only red, green and blue are used from this: on a repeated run the label still has the faded
  // alpha of the run before.
  const Color32 startColour(mesh ? floatingMesh->color : floatingLabel->color());
  float alpha = 255;
  // The fade lasts as long as the last three counts do: from 10 the count falls by 5 a second, so
  // 3 / 10 * 2 gives 0.6 s.
  const float fadeSeconds = kFadeFromCount / startCount * kCountSeconds;
  while (count > 0) {
    // Whoever destroyed the floating object or this one ended the countdown.
    if (!floatingTransform || !ownTransform || !(mesh ? bool(floatingMesh) : bool(floatingLabel))) co_return;
    const float dt = Time::deltaTime();
    count -= dt / kCountSeconds * startCount;
    if (count <= kFadeFromCount) alpha = std::clamp(alpha - dt / fadeSeconds * 255, 0.0f, 255.0f);
    const std::string text = std::to_string(static_cast<int>(count));
    const Color colour = Color32(startColour.r, startColour.g, startColour.b, static_cast<uint8_t>(alpha));
    if (mesh) {
      floatingMesh->text = text;
      floatingMesh->color = colour;
    } else {
      floatingLabel->SetText(text);
      floatingLabel->SetColor(colour);
    }
    floatingTransform->SetPosition(floatingTransform->position() + Vector3(0, startCount * dt, 0));
    FollowCamera();
    co_await WaitForEndOfFrame();
  }
  // The rich-text countdown never takes the longest pause.
  const int pause = mesh ? Random::Range(0, 20) : Random::Range(0, 19);
  co_await RespawnWaits()[static_cast<std::size_t>(pause)];
  if (!floatingTransform) co_return;
  // Put back before the next run reads its startPosition from here; otherwise each run would begin
  // higher than the last.
  floatingTransform->SetPosition(startPosition);
  StartCoroutine(mesh ? CountMeshRoutine() : CountLabelRoutine());
}

void FloatingCountdown::FollowCamera() {
  if (!cameraTransform) return;
  const Vector3 position = cameraTransform->position();
  const Quaternion rotation = cameraTransform->rotation();
  if (Unmoved(position, lastCameraPosition) && Unturned(rotation, lastCameraRotation)) return;
  lastCameraPosition = position;
  lastCameraRotation = rotation;
  floatingTransform->SetRotation(lastCameraRotation);
  // The label copies the camera's rotation whole, but the component's own object turns only about
  // the vertical: with y dropped, an offset of (3, -8, 4) gives the direction (3, 0, 4).
  const Vector3 away = ownTransform->position() - lastCameraPosition;
  ownTransform->SetRotation(Quaternion::LookRotation(Vector3(away.x, 0, away.z), Vector3::up()));
}

}  // namespace tessivane::samples
