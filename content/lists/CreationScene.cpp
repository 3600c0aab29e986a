#include "content/lists/CreationScene.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "content/CanvasPieces.h"
#include "content/appearance/CharacterRigPrefab.h"
#include "content/core/ServicesScene.h"
#include "engine/Engine.h"
#include "engine/platform/TextCase.h"
#include "engine/render/Camera.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/appearance/AppearanceSelector.h"
#include "tessivane/appearance/PairPicker.h"
#include "tessivane/appearance/TintSwatchPicker.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/system/AspectLetterbox.h"
#include "tessivane/screens/lists/CreationRules.h"
#include "tessivane/screens/lists/NameInput.h"
#include "tessivane/screens/lists/SelectionPanel.h"

namespace content::lists {

using namespace engine;
using tessivane::appearance::AppearanceSelector;
using tessivane::appearance::PairPicker;
using tessivane::appearance::TintSwatchPicker;
using tessivane::lists::NameInput;
using tessivane::lists::SelectionPanel;

namespace {

// The skin colours on offer, first the one the preview starts with.
const Color kSwatchColours[] = {
    Color(0.96f, 0.84f, 0.72f, 1.0f), Color(0.87f, 0.68f, 0.52f, 1.0f), Color(0.70f, 0.50f, 0.36f, 1.0f),
    Color(0.50f, 0.34f, 0.24f, 1.0f), Color(0.62f, 0.80f, 0.66f, 1.0f), Color(0.66f, 0.72f, 0.90f, 1.0f),
};

std::string Name(std::string_view text) { return std::string(text); }

// Two columns in canvas pixels: who the character is on the left, how they look on the right, above
// the preview. The camera frames the preview, which the panel stands at a fixed place in the world,
// under the right column.
constexpr float kFormX = -320;
constexpr float kLookX = 320;
const Vector3 kCameraPosition{1.54f, -1.15f, -10.0f};
constexpr float kTitleY = 330;
constexpr float kHeadingSize = 26;
constexpr float kControlSize = 24;
const Vector2 kHeadingRect{420, 40};
const Vector2 kArrowSize{48, 48};
const Vector2 kKindSize{124, 48};
constexpr float kKindStep = 136;
constexpr float kSwatchSize = 48, kSwatchStep = 64;

CanvasRichText* Heading(const std::string& name, Transform* ui, float y, const std::string& text) {
  return PlainLabel(name, ui, Vector2(kFormX, y), kHeadingRect, kHeadingSize, text);
}

Button* ChoiceButton(const std::string& name, Transform* parent, Vector2 at, Vector2 size,
                     const std::string& text) {
  return CaptionButton(name, parent, at, size, palette::kMenuButton, text, kControlSize, false);
}

RichInputField* NameField(Transform* parent, Vector2 position) {
  RichInputField* field = InputField(Name(kCreationNameFieldName), parent, position, Vector2(420, 52),
                                     "Character name", kControlSize);
  // The panel's filter words its refusals; the limit only stops a paste from growing without end.
  field->SetCharacterLimit(static_cast<int>(tessivane::lists::kNameMaxChars) * 4);
  return field;
}

// A value between its two arrows, as the selector steps through looks and levels.
void Stepper(const std::string& what, Transform* ui, float y, Ref<Button>& previous, Ref<RichText>& label,
             Ref<Button>& next) {
  previous = ChoiceButton("Prev" + what, ui, Vector2(kLookX - 150, y), kArrowSize, "<");
  label = PlainLabel(what + "Label", ui, Vector2(kLookX, y), Vector2(220, 48), kControlSize);
  next = ChoiceButton("Next" + what, ui, Vector2(kLookX + 150, y), kArrowSize, ">");
}

AppearanceSelector* Selector(GameObject* at, Transform* ui) {
  auto* selector = at->AddComponent<AppearanceSelector>();
  Stepper("Look", ui, 220, selector->prevNameButton, selector->nameLabel, selector->nextNameButton);
  Stepper("Level", ui, 160, selector->prevLevelButton, selector->levelLabel, selector->nextLevelButton);
  return selector;
}

PairPicker* Kinds(GameObject* at, Transform* ui) {
  auto* picker = at->AddComponent<PairPicker>();
  Heading("KindsTitle", ui, 140, "Choose two kinds");
  constexpr std::size_t kPerRow = 3;
  const std::size_t count = tessivane::lists::kCreationKindCount;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string kind(tessivane::core::protocol::kSkillCategoryTexts[i]);
    // Rows are centred, so a short last row sits under the middle of the full one.
    const std::size_t row = i / kPerRow;
    const std::size_t inRow = std::min(kPerRow, count - row * kPerRow);
    const float column = static_cast<float>(i % kPerRow) - static_cast<float>(inRow - 1) / 2.0f;
    const Vector2 position(kFormX + kKindStep * column, 84.0f - 58.0f * static_cast<float>(row));
    Button* button = ChoiceButton("Kind_" + kind, ui, position, kKindSize, TextCase::UpperFirst(kind));
    // The mark is a bar under the caption while the kind is picked.
    Image* mark = ImageRect("Mark", button->transform(), Vector2(0, -20), Vector2(kKindSize.x - 14, 5),
                            palette::kBarFill);
    mark->raycastTarget = false;
    picker->entries.push_back({button, mark->transform(), kind});
  }
  return picker;
}

TintSwatchPicker* Swatches(GameObject* at, Transform* ui) {
  auto* picker = at->AddComponent<TintSwatchPicker>();
  Heading("ColourTitle", ui, -40, "Colour");
  const float count = static_cast<float>(std::size(kSwatchColours));
  float x = kFormX - kSwatchStep * (count - 1) / 2;
  for (const Color& colour : kSwatchColours) {
    picker->swatches.emplace_back(
        PlainButton("Swatch", ui, Vector2(x, -96), Vector2(kSwatchSize, kSwatchSize), colour));
    x += kSwatchStep;
  }
  return picker;
}

void BuildCreation() {
  // Run alone (tests, --scene), the scene brings the services; after the start scene they live on.
  if (!tessivane::core::AppOverlay::Instance) core::BuildServices();

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<Camera>()->orthographic = true;
  cameraObject->transform()->SetPosition(kCameraPosition);
  cameraObject->AddComponent<tessivane::core::AspectLetterbox>();

  GameObject* canvasObject = GameObject::Create("CreationCanvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<GraphicRaycaster>();
  Transform* ui = canvasObject->transform();
  PlainLabel("Title", ui, Vector2(0, kTitleY), Vector2(600, 48), 36, "Create your character");

  GameObject* panelObject = GameObject::Create(Name(kCreationPanelName));
  // The panel and its pickers start once every reference is set.
  panelObject->SetActive(false);
  auto* panel = panelObject->AddComponent<SelectionPanel>();

  RichInputField* field = NameField(ui, Vector2(kFormX, 220));
  auto* nameInput = field->gameObject()->AddComponent<NameInput>();
  nameInput->inputField = field;
  nameInput->owner = panel;
  panel->nameInput = nameInput;
  panel->appearanceSelector = Selector(panelObject, ui);
  panel->kindPicker = Kinds(panelObject, ui);
  panel->colourPicker = Swatches(panelObject, ui);
  panel->characterPrefab = Prefab(Name(appearance::kCharacterRigPrefab));

  Button* create = CaptionButton(Name(kCreationButtonName), ui, Vector2(kFormX, -190), Vector2(240, 56),
                                 palette::kMenuButton, "Create", 28, false);
  Ref<SelectionPanel> target(panel);
  create->onClick.AddListener(panel, [target] {
    if (target) target->Create();
  });

  panelObject->SetActive(true);
}

}  // namespace

void RegisterCreationScene() { SceneManager::RegisterScene(Name(kCreationScene), BuildCreation); }

}  // namespace content::lists
