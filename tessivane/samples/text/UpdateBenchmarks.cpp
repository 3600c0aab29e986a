#include "tessivane/samples/text/UpdateBenchmarks.h"

#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/platform/Debug.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "tessivane/samples/text/Constants.h"
#include "tessivane/samples/text/UpdateBenchmarksTexts.h"

namespace tessivane::samples {

using namespace engine;

namespace {

constexpr std::string_view kBenchmarkFormat = "The count is: {0}";
constexpr std::string_view kBenchmarkCountPrefix = "The count is: ";
constexpr std::string_view kBenchmarkCanvasCountPrefix = "The count is: ";
constexpr std::string_view kNoBenchmarkMaterialText =
    "Text benchmark: no second material at its resource path; the label keeps its own";
constexpr int kBenchmarkPasses = 1000000;
constexpr std::string_view kElapsedFormat = "{0:2}";
constexpr std::string_view kFrameFontAssetPath = "Fonts/Frame Number";
constexpr std::string_view kFrameMaterialPath = "Fonts/Frame Number Material";
constexpr std::string_view kFrameStartText = "000";
constexpr std::string_view kFrameFormat = "{0}";

constexpr float kBenchmarkFontSize = 48;
constexpr float kFrameNumberFontSize = 120;

// Every thousandth frame the label changes between its two materials; without a second one it keeps
// its own rather than draw with none.
void SwapMaterial(RichText& label, const Ref<Material>& first, const Ref<Material>& second) {
  if (!first || !second) return;
  label.SetFontSharedMaterial(label.fontSharedMaterial() == first.get() ? second.get() : first.get());
}

Material* LoadSecondMaterial(std::string_view path, const Object* context) {
  Material* material = Resources::Load<Material>(path);
  if (material == nullptr) Debug::LogWarning(kNoBenchmarkMaterialText, context);
  return material;
}

}  // namespace

void TextUpdateBenchmark::Start() { StartCoroutine(Run()); }

Task TextUpdateBenchmark::Run() {
  if (labelKind == 0) {
    label = gameObject()->AddComponent<WorldRichText>();
    label->SetAutoSizeTextContainer(true);
    if (fontAsset) label->SetFont(fontAsset.get());
    label->SetFontSize(kBenchmarkFontSize);
    label->SetHorizontalAlignment(HorizontalAlignment::Center);
    label->SetVerticalAlignment(VerticalAlignment::Middle);
    label->extraPadding = true;
    label->SetTextWrappingMode(TextWrappingMode::NoWrap);
    if (label->font()) firstMaterial = label->font()->material;
    secondMaterial = LoadSecondMaterial(kBenchmarkMaterialPathA, this);
  } else if (labelKind == 1) {
    textMesh = gameObject()->AddComponent<TextMesh>();
    textMesh->font = legacyFont ? legacyFont.get() : Resources::Load<Font>(kLegacyFontPath);
    if (auto* renderer = GetComponent<Renderer>(); renderer != nullptr && textMesh->font)
      renderer->SetSharedMaterial(textMesh->font->material.get());
    textMesh->fontSize = static_cast<int>(kBenchmarkFontSize);
    textMesh->anchor = TextAnchor::MiddleCenter;
  }
  for (int i = 0; i <= kBenchmarkPasses; ++i) {
    const int shown = i % 1000;
    if (labelKind == 0 && label) {
      label->SetText(kBenchmarkFormat, shown);
      if (shown == 999) SwapMaterial(*label, firstMaterial, secondMaterial);
    } else if (labelKind == 1 && textMesh) {
      textMesh->text = std::string(kBenchmarkCountPrefix) + std::to_string(shown);
    }
    co_await NextFrame();
  }
  co_await NextFrame();
}

void UiTextUpdateBenchmark::Start() { StartCoroutine(Run()); }

Task UiTextUpdateBenchmark::Run() {
  if (labelKind == 0) {
    label = gameObject()->AddComponent<CanvasRichText>();
    if (fontAsset) label->SetFont(fontAsset.get());
    label->SetFontSize(kBenchmarkFontSize);
    label->SetHorizontalAlignment(HorizontalAlignment::Center);
    label->SetVerticalAlignment(VerticalAlignment::Middle);
    label->extraPadding = true;
    if (label->font()) firstMaterial = label->font()->material;
    secondMaterial = LoadSecondMaterial(kBenchmarkMaterialPathB, this);
  } else if (labelKind == 1) {
    plainText = gameObject()->AddComponent<Text>();
    plainText->SetFontSize(static_cast<int>(kBenchmarkFontSize));
    plainText->alignment = TextAnchor::MiddleCenter;
  }
  for (int i = 0; i <= kBenchmarkPasses; ++i) {
    const int shown = i % 1000;
    if (labelKind == 0 && label) {
      label->SetText(std::string(kBenchmarkCanvasCountPrefix) + std::to_string(shown));
      if (shown == 999) SwapMaterial(*label, firstMaterial, secondMaterial);
    } else if (labelKind == 1 && plainText) {
      plainText->SetText(std::string(kBenchmarkCountPrefix) + std::to_string(shown));
    }
    co_await NextFrame();
  }
  co_await NextFrame();
}

void ElapsedTimeLabel::Start() {
  label = gameObject()->AddComponent<WorldRichText>();
  label->SetAutoSizeTextContainer(true);
  label->SetFontSize(kBenchmarkFontSize);
  label->SetAlignment(TextAlignment::Center);
  label->SetTextWrappingMode(TextWrappingMode::NoWrap);
}

void ElapsedTimeLabel::Update() {
  if (!label) return;
  label->SetText(kElapsedFormat, std::fmod(elapsed, 1000.0f));
  elapsed += Time::deltaTime();
}

void FrameNumberLabel::Start() {
  if (useCanvasLabel != 0) {
    auto* own = GetComponent<CanvasRichText>();
    label = own != nullptr ? own : gameObject()->AddComponent<CanvasRichText>();
  } else {
    auto* own = GetComponent<WorldRichText>();
    label = own != nullptr ? own : gameObject()->AddComponent<WorldRichText>();
  }
  if (auto* font = Resources::Load<FontAsset>(kFrameFontAssetPath)) label->SetFont(font);
  if (auto* material = Resources::Load<Material>(kFrameMaterialPath)) label->SetFontSharedMaterial(material);
  label->SetFontSize(kFrameNumberFontSize);
  label->SetText(kFrameStartText);
  label->SetRectSize(label->GetPreferredValues(kUnlimited, kUnlimited));
}

void FrameNumberLabel::Update() {
  if (!label || paused) return;
  label->SetText(kFrameFormat, frameNumber % 1000);
  frameNumber += 1;
}

}  // namespace tessivane::samples
