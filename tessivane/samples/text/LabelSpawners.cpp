/*
 * Fills a scene with sample labels, each component building its whole set in Start. The two
 * spawners scatter labels over a square and add a FloatingCountdown for each, which then runs by
 * itself; lastSpawned ends up at the one added last. The stack piles its labels on one spot, in
 * most modes with a font asset made at run time, and the ladder lists growing font sizes down the
 * screen. Rich-text labels are placed through PlaceAt only after the component that brings their
 * final transform.
 */
#include "tessivane/samples/text/LabelSpawners.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/text/RichText.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tessivane/samples/text/Constants.h"
#include "tessivane/samples/text/LabelSpawnersTexts.h"

namespace tessivane::samples {

using namespace engine;

namespace {

constexpr std::string_view kStackText = "Stacked text";
constexpr std::string_view kStackShaderName1 = "Text/Mobile/Distance Field";
constexpr std::string_view kStackShaderName2 = "Text/Bitmap";
constexpr std::string_view kNoStackFontText =
    "FontAssetStack: no font asset could be made from the source font; the stack is not built";
constexpr std::string_view kNoSpawnerFontText =
    "Label spawner: no legacy font assigned; the text meshes draw without one";
constexpr std::string_view kLadderNamePrefix = "Font Size ";
constexpr std::string_view kLadderNameSuffix = " label";
constexpr std::string_view kLadderSizeSuffix = " pt";

const Color32 kYellow(255, 255, 0, 255);
constexpr float kSpawnFontSize = 96;
constexpr float kScatterHalf = 95;

// A place on the scatter area at height y: x drawn first, then z.
Vector3 ScatterPosition(float y) {
  // Drawn into locals because the evaluation order of call arguments is not fixed; both values lie
  // between -95 and 95.
  const float x = Random::Range(-kScatterHalf, kScatterHalf);
  const float z = Random::Range(-kScatterHalf, kScatterHalf);
  return Vector3(x, y, z);
}

// A label's rectangle transform replaces the object's transform: the place is set once it is there.
void PlaceAt(GameObject* go, Vector3 position) { go->transform()->SetPosition(position); }

// A text mesh of the spawners and the stack, drawn with `font` (when there is one) and its material.
TextMesh* AddTextMesh(GameObject* go, Font* font, TextAnchor anchor, int size, std::string_view text) {
  auto* mesh = go->AddComponent<TextMesh>();
  mesh->font = font;
  // Font and material go together, because the glyphs are drawn from the font's own texture; with
  // a null font the renderer keeps the material it has.
  if (auto* renderer = go->GetComponent<Renderer>(); renderer != nullptr && font != nullptr)
    renderer->SetSharedMaterial(font->material.get());
  mesh->anchor = anchor;
  mesh->fontSize = size;
  mesh->color = Color(kYellow);
  mesh->text = std::string(text);
  return mesh;
}

FloatingCountdown* AddCountdown(GameObject* go, int kind, bool scaleIsStatic) {
  auto* countdown = go->AddComponent<FloatingCountdown>();
  // Both fields are set right after the component is added, as its Start reads them once to choose
  // and build the floating label.
  countdown->labelKind = kind;
  countdown->scaleIsStatic = scaleIsStatic;
  return countdown;
}

}  // namespace

void FloatingLabelSpawner::Start() {
  if (labelKind < 0 || labelKind > 2) return;
  for (int i = 0; i < spawnCount; ++i) {
    if (labelKind == 0) {
      const Vector3 at = ScatterPosition(0.25f);
      GameObject* go = GameObject::Create();
      auto* label = go->AddComponent<WorldRichText>();
      PlaceAt(go, at);
      label->SetAutoSizeTextContainer(true);
      // The pivot is at the bottom middle, so the label stands on its place and extends upwards
      // from it.
      label->SetPivot({0.5f, 0});
      label->SetAlignment(TextAlignment::Bottom);
      label->SetFontSize(kSpawnFontSize);
      label->fontFeatures.clear();
      label->SetColor(kYellow);
      label->SetText(kSpawnedLabelText);
      label->isTextObjectScaleStatic = scaleIsStatic;
      lastSpawned = AddCountdown(go, 0, scaleIsStatic);
    } else if (labelKind == 1) {
      GameObject* go = GameObject::Create();
      PlaceAt(go, ScatterPosition(0.25f));
      AddTextMesh(go, Resources::Load<Font>(kLegacyFontPath), TextAnchor::LowerCenter,
                  static_cast<int>(kSpawnFontSize), kSpawnedLabelText);
      lastSpawned = AddCountdown(go, 1, false);
    } else {
      GameObject* holder = GameObject::Create();
      auto* canvas = holder->AddComponent<Canvas>();
      // NOTE: in the world, so that the place and scale below hold; an overlay canvas would take the
      // whole screen and every countdown would float from the same spot.
      canvas->SetRenderMode(RenderMode::WorldSpace);
      canvas->worldCamera = Camera::main();
      // A canvas unit becomes a tenth of a world unit, so the font size of 96 comes out like 9.6
      // in the world.
      holder->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
      PlaceAt(holder, ScatterPosition(5));
      GameObject* text = GameObject::Create();
      auto* label = text->AddComponent<CanvasRichText>();
      // With false the label keeps its local values and so takes on the holder's place and scale,
      // instead of holding its world position.
      label->rectTransform()->SetParent(holder->transform(), false);
      label->SetColor(kYellow);
      label->SetAlignment(TextAlignment::Bottom);
      label->SetFontSize(kSpawnFontSize);
      label->SetText(kSpawnedLabelText);
      // The countdown goes on the holder, not on the label: it turns the object it sits on, and
      // the canvas carries the label with it.
      lastSpawned = AddCountdown(holder, 0, false);
    }
  }
}

void SimpleLabelSpawner::Start() {
  if (labelKind != 0 && !legacyFont) Debug::LogWarning(kNoSpawnerFontText, this);
  for (int i = 0; i < spawnCount; ++i) {
    const Vector3 at = ScatterPosition(0.5f);
    GameObject* go = GameObject::Create();
    if (labelKind != 0) {
      AddTextMesh(go, legacyFont.get(), TextAnchor::LowerCenter, static_cast<int>(kSpawnFontSize),
                  kSpawnedLabelText);
      PlaceAt(go, at);
      lastSpawned = AddCountdown(go, 1, false);
    } else {
      auto* label = go->AddComponent<WorldRichText>();
      PlaceAt(go, at);
      label->SetFontSize(kSpawnFontSize);
      label->SetText(kSpawnedLabelText);
      label->SetColor(kYellow);
      lastSpawned = AddCountdown(go, 0, false);
    }
  }
}

void FontAssetStack::Start() {
  FontAsset* font = nullptr;
  if (stackMode >= 0 && stackMode <= 3) {
    const GlyphRenderMode mode = stackMode == 3 ? GlyphRenderMode::Smooth : GlyphRenderMode::Sdfaa;
    // One asset is made before the loop and shared by the labels. Modes 0 to 2 ask for Sdfaa
    // glyphs and mode 3 for Smooth ones; mode 4 skips the asset and uses the source font directly,
    // and other modes build nothing.
    font = FontAsset::CreateFontAsset(sourceFont.get(), 90, 9, mode, 256, 256, AtlasPopulationMode::Dynamic, true);
    if (stackMode == 1 || stackMode == 2) {
      // The other shaders need the asset's material; without an asset there is no stack to draw.
      if (font == nullptr) {
        Debug::LogError(kNoStackFontText, this);
        return;
      }
      // Changed on the asset's material before any label uses it, so one change serves the whole
      // stack.
      font->material->shader = Shader::Find(stackMode == 1 ? kStackShaderName1 : kStackShaderName2);
    }
  }
  for (int i = 0; i < labelCount; ++i) {
    if (stackMode >= 0 && stackMode <= 3) {
      GameObject* go = GameObject::Create();
      auto* label = go->AddComponent<WorldRichText>();
      PlaceAt(go, {0, 1.2f, 0});
      // In modes 0 and 3 a missing asset does not stop the stack: the label is still built and no
      // font is set on it.
      if (font != nullptr) label->SetFont(font);
      label->SetFontSize(128);
      label->SetText(kStackText);
      label->SetAlignment(TextAlignment::Center);
      label->SetColor(kYellow);
      if (stackMode == 3) label->SetFontSize(132);
    } else if (stackMode == 4) {
      GameObject* go = GameObject::Create();
      PlaceAt(go, {0, 1.2f, 0});
      AddTextMesh(go, sourceFont.get(), TextAnchor::MiddleCenter, 130, kStackText);
    }
  }
}

void FontSizeLadder::Start() {
  ownTransform = transform();
  const int half = Screen::height() / 2;
  // An orthographic size is half the view's height, so at 1080 pixels a size of 540 makes one
  // world unit cover one pixel. This comes before the test of ladderKind, so the camera is changed
  // even when no ladder is built.
  if (Camera* view = Camera::main()) view->orthographicSize = static_cast<float>(half);
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  float used = 0;
  if (ladderKind != 0) return;
  for (int size = minimumSize; size <= maximumSize; size += sizeStep) {
    GameObject* go = GameObject::Create(std::string(kLadderNamePrefix) + std::to_string(size) +
                                        std::string(kLadderNameSuffix));
    if (used > static_cast<float>(2 * half)) return;
    auto* label = go->AddComponent<WorldRichText>();
    // With the pivot at the left middle, the position names the line's left edge and vertical
    // centre, hence the half line height taken off below.
    label->SetPivot({0, 0.5f});
    label->SetTextWrappingMode(TextWrappingMode::NoWrap);
    label->extraPadding = true;
    label->isOrthographic = true;
    label->SetFontSize(static_cast<float>(size));
    label->SetText(std::to_string(size) + std::string(kLadderSizeSuffix));
    label->SetColor(Color32(255, 255, 255, 255));
    // Stepping down by the font size alone put each line's glyphs into the next one's: the lines
    // stack by their own heights, the first one's top at the corner.
    const float lineHeight = label->GetPreferredValues().y;
    PlaceAt(go, ownTransform->position() + Vector3(-static_cast<float>(half) * aspect * 0.975f,
                                                   static_cast<float>(half) * 0.975f - used - lineHeight / 2, 0));
    used += lineHeight;
    // NOTE: a step of zero or less would never reach the largest size.
    if (sizeStep <= 0) return;
  }
}

}  // namespace tessivane::samples
