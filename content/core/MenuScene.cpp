#include "content/core/MenuScene.h"

#include <string>
#include <tuple>

#include "content/panels/ProfilePrefabs.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/core/interface/PopupLauncher.h"
#include "tessivane/core/interface/SettingsPanel.h"
#include "tessivane/core/system/AspectLetterbox.h"

namespace content::core {

using namespace engine;
namespace game = tessivane::core;

namespace {

std::string Name(std::string_view text) { return std::string(text); }

GameObject* UiObject(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
  GameObject* object = GameObject::Create(name, parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return object;
}

CanvasRichText* Label(const std::string& name, Transform* parent, Vector2 position, std::string_view text) {
  GameObject* object = UiObject(name, parent, position, Vector2(300, 40));
  auto* label = object->AddComponent<CanvasRichText>();
  label->SetText(text);
  return label;
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 position, std::string_view text) {
  const Vector2 size(200, 48);
  GameObject* object = UiObject(name, parent, position, size);
  auto* image = object->AddComponent<Image>();
  image->SetColor(Color(0.25f, 0.27f, 0.32f, 1.0f));
  auto* button = object->AddComponent<Button>();
  button->targetGraphic = image;
  CanvasRichText* caption = Label("Text", object->transform(), Vector2::zero(), text);
  caption->SetRectSize(size);
  caption->SetAlignment(TextAlignment::Center);
  return button;
}

Slider* MakeSlider(const std::string& name, Transform* parent, Vector2 position) {
  GameObject* object = UiObject(name, parent, position, Vector2(300, 24));
  auto* background = object->AddComponent<Image>();
  background->SetColor(Color(0.25f, 0.27f, 0.32f, 1.0f));
  auto* slider = object->AddComponent<Slider>();
  slider->targetGraphic = background;
  GameObject* fill = UiObject("Fill", object->transform(), Vector2::zero(), Vector2::zero());
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->raycastTarget = false;
  fillImage->SetColor(Color(0.85f, 0.68f, 0.25f, 1.0f));
  slider->fillRect = dynamic_cast<RectTransform*>(fill->transform());
  return slider;
}

// A popup with a title and a close button that ends in the panel's own close.
GameObject* SimplePopup(const std::string& name, Transform* parent, std::string_view title) {
  GameObject* root = UiObject(name, parent, Vector2::zero(), Vector2(480, 320));
  root->AddComponent<Canvas>();
  root->AddComponent<GraphicRaycaster>();
  root->AddComponent<Image>()->SetColor(Color(0.15f, 0.15f, 0.2f, 0.95f));
  auto* panel = root->AddComponent<game::PanelBase>();
  Label("Title", root->transform(), Vector2(0, 100), title);
  MakeButton("CloseButton", root->transform(), Vector2(0, -100), "Close")
      ->onClick.AddPersistentListener(panel, "Close");
  return root;
}

GameObject* SettingsPanelPrefab(Transform* parent) {
  GameObject* root = UiObject("SettingsPanel", parent, Vector2::zero(), Vector2(640, 560));
  root->AddComponent<Canvas>();
  root->AddComponent<GraphicRaycaster>();
  root->AddComponent<Image>()->SetColor(Color(0.1f, 0.12f, 0.16f, 0.97f));
  Transform* at = root->transform();
  // The panel wakes after its fields are set.
  root->SetActive(false);
  auto* panel = root->AddComponent<game::SettingsPanel>();
  Label("Title", at, Vector2(0, 240), "Settings");
  panel->volumeSlider1 = MakeSlider("MusicVolume", at, Vector2(60, 180));
  panel->volumeSlider2 = MakeSlider("EffectsVolume", at, Vector2(60, 140));
  panel->volumeSlider3 = MakeSlider("InterfaceVolume", at, Vector2(60, 100));
  // Right-aligned, so the names end where their sliders begin.
  for (auto [labelName, y, caption] :
       {std::tuple{"MusicLabel", 180.0f, "Music"}, std::tuple{"EffectsLabel", 140.0f, "Effects"},
        std::tuple{"InterfaceLabel", 100.0f, "Interface"}})
    Label(labelName, at, Vector2(-250, y), caption)->SetAlignment(TextAlignment::Right);
  panel->previousResolutionButton = MakeButton("PreviousResolution", at, Vector2(-220, 40), "<");
  panel->resolutionLabel = Label("Resolution", at, Vector2(0, 40), "");
  panel->nextResolutionButton = MakeButton("NextResolution", at, Vector2(220, 40), ">");
  panel->accountLabel = Label("Account", at, Vector2(0, -20), "");
  panel->popupButtonA = MakeButton("AccountButton", at, Vector2(-120, -80), "Account");
  panel->popupButtonB = MakeButton("LinkAccountButton", at, Vector2(120, -80), "Link account");
  panel->linkButton = MakeButton("SupportButton", at, Vector2(-120, -140), "Support");
  panel->signOutButton = MakeButton("SignOutButton", at, Vector2(120, -140), "Sign out");
  panel->quitButton = MakeButton("QuitButton", at, Vector2(0, -200), "Quit");
  MakeButton("CloseButton", at, Vector2(280, 240), "X")->onClick.AddPersistentListener(panel, "Close");
  panel->popupPrefabA = Prefab(Name(kAccountPopupPrefab));
  panel->popupPrefabB = Prefab(Name(kLinkAccountPopupPrefab));
  root->SetActive(true);
  return root;
}

void BuildMenu() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographic = true;
  cameraObject->AddComponent<game::AspectLetterbox>();

  // The services scene brings one that lives across scenes; the menu brings its own when run alone.
  if (EventSystem::current() == nullptr) {
    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<EventSystem>();
    events->AddComponent<StandaloneInputModule>();
  }

  GameObject* canvasObject = GameObject::Create("MenuCanvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<GraphicRaycaster>();
  Label("Title", canvasObject->transform(), Vector2(0, 300), "Menu");
  content::panels::BuildRankHeader(canvasObject->transform());

  // The host first, so the launcher finds it when it wakes.
  GameObject* layer = UiObject(Name(kPopupLayerName), canvasObject->transform(), Vector2::zero(), Vector2::zero());
  auto* host = layer->AddComponent<game::PopupHost>();
  host->popupParent = layer->transform();

  Button* settings = MakeButton(Name(kSettingsButtonName), canvasObject->transform(), Vector2(0, 200), "Settings");
  auto* launcher = settings->gameObject()->AddComponent<game::PopupLauncher>();
  launcher->popupPrefab = Prefab(Name(kSettingsPanelPrefab));
  settings->onClick.AddPersistentListener(launcher, "Open");
  // The popup layer draws over the button.
  layer->transform()->SetAsLastSibling();
}

}  // namespace

void RegisterMenu() {
  Prefab::Register(Name(kSettingsPanelPrefab), SettingsPanelPrefab);
  Prefab::Register(Name(kAccountPopupPrefab),
                   [](Transform* parent) { return SimplePopup("AccountPopup", parent, "Your account"); });
  Prefab::Register(Name(kLinkAccountPopupPrefab),
                   [](Transform* parent) { return SimplePopup("LinkAccountPopup", parent, "Link your account"); });
  SceneManager::RegisterScene(Name(kMenuScene), BuildMenu);
}

}  // namespace content::core
