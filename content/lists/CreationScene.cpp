#include "content/lists/CreationScene.h"

#include <string>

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

const Color kButtonColour(0.25f, 0.27f, 0.32f, 1.0f);
const Color kFieldColour(0.95f, 0.95f, 0.97f, 1.0f);
const Color kMarkColour(0.85f, 0.68f, 0.25f, 1.0f);
// The skin colours on offer, first the one the preview starts with.
const Color kSwatchColours[] = {
    Color(0.96f, 0.84f, 0.72f, 1.0f), Color(0.87f, 0.68f, 0.52f, 1.0f), Color(0.70f, 0.50f, 0.36f, 1.0f),
    Color(0.50f, 0.34f, 0.24f, 1.0f), Color(0.62f, 0.80f, 0.66f, 1.0f), Color(0.66f, 0.72f, 0.90f, 1.0f),
};

std::string Name(std::string_view text) { return std::string(text); }

GameObject* UiObject(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
  GameObject* object = GameObject::Create(name, parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return object;
}

CanvasRichText* Label(const std::string& name, Transform* parent, Vector2 position, std::string_view text,
                      Vector2 size = Vector2(300, 36)) {
  auto* label = UiObject(name, parent, position, size)->AddComponent<CanvasRichText>();
  label->SetAlignment(TextAlignment::Center);
  label->SetText(text);
  return label;
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 position, std::string_view text,
                   Vector2 size = Vector2(160, 44)) {
  GameObject* object = UiObject(name, parent, position, size);
  auto* image = object->AddComponent<Image>();
  image->SetColor(kButtonColour);
  auto* button = object->AddComponent<Button>();
  button->targetGraphic = image;
  Label("Text", object->transform(), Vector2::zero(), text, size);
  return button;
}

RichInputField* NameField(Transform* parent, Vector2 position) {
  GameObject* object = UiObject(Name(kCreationNameFieldName), parent, position, Vector2(320, 40));
  object->AddComponent<Image>()->SetColor(kFieldColour);
  auto* field = object->AddComponent<RichInputField>();
  // The panel's filter words its refusals; the limit only stops a paste from growing without end.
  field->SetCharacterLimit(static_cast<int>(tessivane::lists::kNameMaxChars) * 4);
  auto* text = Label("Text", object->transform(), Vector2::zero(), "", Vector2(300, 36));
  text->SetColor(Color(0.1f, 0.1f, 0.1f, 1.0f));
  auto* placeholder = Label("Placeholder", object->transform(), Vector2::zero(), "Character name",
                            Vector2(300, 36));
  placeholder->SetColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
  field->textComponent = text;
  field->placeholder = placeholder;
  return field;
}

AppearanceSelector* Selector(GameObject* at, Transform* ui) {
  auto* selector = at->AddComponent<AppearanceSelector>();
  selector->prevNameButton = MakeButton("PrevLook", ui, Vector2(-560, 120), "<", Vector2(44, 44));
  selector->nameLabel = Label("LookLabel", ui, Vector2(-440, 120), "", Vector2(180, 44));
  selector->nextNameButton = MakeButton("NextLook", ui, Vector2(-320, 120), ">", Vector2(44, 44));
  selector->prevLevelButton = MakeButton("PrevLevel", ui, Vector2(-560, 60), "<", Vector2(44, 44));
  selector->levelLabel = Label("LevelLabel", ui, Vector2(-440, 60), "", Vector2(180, 44));
  selector->nextLevelButton = MakeButton("NextLevel", ui, Vector2(-320, 60), ">", Vector2(44, 44));
  return selector;
}

PairPicker* Kinds(GameObject* at, Transform* ui) {
  auto* picker = at->AddComponent<PairPicker>();
  Label("KindsTitle", ui, Vector2(-440, 0), "Choose two kinds");
  for (std::size_t i = 0; i < tessivane::lists::kCreationKindCount; ++i) {
    const std::string kind(tessivane::core::protocol::kSkillCategoryTexts[i]);
    const Vector2 position(-600.0f + 130.0f * static_cast<float>(i % 3),
                           -55.0f - 55.0f * static_cast<float>(i / 3));
    Button* button = MakeButton("Kind_" + kind, ui, position, TextCase::UpperFirst(kind), Vector2(120, 44));
    // The mark is a bar under the caption while the kind is picked.
    GameObject* mark = UiObject("Mark", button->transform(), Vector2(0, -18), Vector2(110, 6));
    auto* image = mark->AddComponent<Image>();
    image->SetColor(kMarkColour);
    image->raycastTarget = false;
    picker->entries.push_back({button, mark->transform(), kind});
  }
  return picker;
}

TintSwatchPicker* Swatches(GameObject* at, Transform* ui) {
  auto* picker = at->AddComponent<TintSwatchPicker>();
  Label("ColourTitle", ui, Vector2(-440, -180), "Colour");
  float x = -590.0f;
  for (const Color& colour : kSwatchColours) {
    GameObject* object = UiObject("Swatch", ui, Vector2(x, -230), Vector2(44, 44));
    auto* image = object->AddComponent<Image>();
    image->SetColor(colour);
    auto* swatch = object->AddComponent<Button>();
    swatch->targetGraphic = image;
    picker->swatches.emplace_back(swatch);
    x += 60.0f;
  }
  return picker;
}

void BuildCreation() {
  // Run alone (tests, --scene), the scene brings the services; after the start scene they live on.
  if (!tessivane::core::AppOverlay::Instance) core::BuildServices();

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<Camera>()->orthographic = true;
  cameraObject->transform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
  cameraObject->AddComponent<tessivane::core::AspectLetterbox>();

  GameObject* canvasObject = GameObject::Create("CreationCanvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<GraphicRaycaster>();
  Transform* ui = canvasObject->transform();
  Label("Title", ui, Vector2(0, 320), "Create your character", Vector2(500, 40));

  GameObject* panelObject = GameObject::Create(Name(kCreationPanelName));
  // The panel and its pickers start once every reference is set.
  panelObject->SetActive(false);
  auto* panel = panelObject->AddComponent<SelectionPanel>();

  RichInputField* field = NameField(ui, Vector2(-440, 200));
  auto* nameInput = field->gameObject()->AddComponent<NameInput>();
  nameInput->inputField = field;
  nameInput->owner = panel;
  panel->nameInput = nameInput;
  panel->appearanceSelector = Selector(panelObject, ui);
  panel->kindPicker = Kinds(panelObject, ui);
  panel->colourPicker = Swatches(panelObject, ui);
  panel->characterPrefab = Prefab(Name(appearance::kCharacterRigPrefab));

  Button* create = MakeButton(Name(kCreationButtonName), ui, Vector2(-440, -300), "Create", Vector2(200, 48));
  Ref<SelectionPanel> target(panel);
  create->onClick.AddListener(panel, [target] {
    if (target) target->Create();
  });

  panelObject->SetActive(true);
}

}  // namespace

void RegisterCreationScene() { SceneManager::RegisterScene(Name(kCreationScene), BuildCreation); }

}  // namespace content::lists
