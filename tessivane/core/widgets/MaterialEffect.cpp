/*
 * Eases an element's scale and a material amount toward targets chosen by pointer events. The
 * handlers set the targets, Update moves the current values toward them, and ApplyValues writes
 * the result to the rectangle and the material. Start has to run first, since it fills both; until
 * then, or when it finds no graphic or shader, the null checks skip the writes that lack their
 * object.
 */
#include "tessivane/core/widgets/MaterialEffect.h"

#include <cmath>

#include "engine/math/ColorUtility.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Debug.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Time.h"
#include "tessivane/core/system/AudioManager.h"
#include "tessivane/core/widgets/WidgetTexts.h"

namespace tessivane::core {

using namespace engine;

namespace {

constexpr std::string_view kMaterialEffectNoTargetText = "MaterialEffect: no target graphic is set.";
constexpr std::string_view kMaterialEffectNoShaderText = "MaterialEffect: the effect shader was not found.";
// The engine's standard yellow, for a colour text that cannot be read at start.
constexpr Color kStandardYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr float kScaleSnap = 0.001f;
constexpr float kAmountSnap = 0.01f;
}  // namespace

int MaterialEffect::ColourProperty() {
  static const int id = Shader::PropertyToID(kMaterialEffectColourProperty);
  return id;
}
int MaterialEffect::AmountProperty() {
  static const int id = Shader::PropertyToID(kMaterialEffectAmountProperty);
  return id;
}
int MaterialEffect::SwitchProperty() {
  static const int id = Shader::PropertyToID(kMaterialEffectSwitchProperty);
  return id;
}

void MaterialEffect::Start() {
  if (!targetGraphic) {
    Debug::LogError(kMaterialEffectNoTargetText, this);
    return;
  }
  rect = targetGraphic->rectTransform();
  if (Shader* shader = Shader::Find(kMaterialEffectShader)) {
    material = NewObject<Material>(shader);
    targetGraphic->material = material;
    Color colour;
    if (!ColorUtility::TryParseHtmlString(colourText, colour)) colour = kStandardYellow;
    material->SetColor(ColourProperty(), colour);
    material->SetFloat(AmountProperty(), normalAmount);
    material->SetFloat(SwitchProperty(), 0.0f);
  } else {
    Debug::LogError(kMaterialEffectNoShaderText, this);
  }
  // Current and target start equal, so the element takes its normal look at once and Update rests
  // until a target changes.
  currentScale = targetScale = normalScale;
  currentAmount = targetAmount = normalAmount;
  ApplyValues();
}

void MaterialEffect::Update() {
  const bool scaleThere = Mathf::Approximately(currentScale, targetScale);
  const bool amountThere = Mathf::Approximately(currentAmount, targetAmount);
  if (scaleThere && amountThere) return;
  // Clamped so that a long frame lands on the target instead of passing it: at speed 12 a frame of
  // 0.1 s gives 1.2, cut to 1. At 1/60 s, t is 0.2, so a scale going from 1.0 to 1.06 first
  // reaches 1.012.
  const float t = Mathf::Clamp01(Time::deltaTime() * speed);
  if (!scaleThere) {
    currentScale += (targetScale - currentScale) * t;
    // Covering a share of the rest each frame would only creep toward the target; the snap ends
    // the motion and lets the early return above take over.
    if (std::abs(targetScale - currentScale) < kScaleSnap) currentScale = targetScale;
  }
  if (!amountThere) {
    currentAmount += (targetAmount - currentAmount) * t;
    if (std::abs(targetAmount - currentAmount) < kAmountSnap) currentAmount = targetAmount;
  }
  ApplyValues();
}

void MaterialEffect::OnDestroy() {
  if (material) Destroy(material.get());
}

void MaterialEffect::OnPointerEnter(PointerEventData&) {
  SetTarget(hoverScale, hoverAmount);
  hovered = true;
  if (material) material->SetFloat(SwitchProperty(), 1.0f);
  PlayClip(hoverClip);
}

void MaterialEffect::OnPointerExit(PointerEventData&) {
  SetTarget(normalScale, normalAmount);
  hovered = false;
  // The switch goes off at once, while the amount still eases down; a resting amount above zero
  // keeps the switch on.
  if (material && normalAmount <= 0.0f) material->SetFloat(SwitchProperty(), 0.0f);
}

void MaterialEffect::OnPointerDown(PointerEventData&) { SetTarget(pressedScale, pressedAmount); }

void MaterialEffect::OnPointerUp(PointerEventData&) {
  // A press can end outside the element; hovered tells which look to return to.
  if (hovered) {
    SetTarget(hoverScale, hoverAmount);
  } else {
    SetTarget(normalScale, normalAmount);
  }
}

void MaterialEffect::OnPointerClick(PointerEventData&) { PlayClip(clickClip); }

void MaterialEffect::Activate(float amount) {
  if (!material) return;
  material->SetFloat(SwitchProperty(), 1.0f);
  // Changes the amount's target but not the scale's; the next pointer enter, exit, press or
  // release replaces it.
  targetAmount = amount;
}

void MaterialEffect::Deactivate() {
  if (!material) return;
  material->SetFloat(SwitchProperty(), 0.0f);
  targetAmount = 0.0f;
}

void MaterialEffect::SetColourText(std::string_view text) {
  // Stored even when unreadable; before Start there is no material yet, and Start reads this text.
  colourText = std::string(text);
  Color colour;
  if (material && ColorUtility::TryParseHtmlString(colourText, colour))
    material->SetColor(ColourProperty(), colour);
}

void MaterialEffect::SetTarget(float scale, float amount) {
  targetScale = scale;
  targetAmount = amount;
}

void MaterialEffect::ApplyValues() {
  if (rect) rect->SetLocalScale(Vector3(currentScale, currentScale, currentScale));
  if (material) material->SetFloat(AmountProperty(), currentAmount);
}

void MaterialEffect::PlayClip(const Ref<AudioClip>& clip) {
  if (clip && AudioManager::Instance) AudioManager::Instance->PlayInterfaceSound(clip.get());
}

}  // namespace tessivane::core
