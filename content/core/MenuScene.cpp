#include "content/core/MenuScene.h"

#include <string>
#include <tuple>

#include "content/CanvasPieces.h"
#include "content/lists/AffiliationPrefabs.h"
#include "content/lists/EntryListScene.h"
#include "content/lists/PlayerListPrefabs.h"
#include "content/lists/PlayerSearchPanelPrefab.h"
#include "content/lists/SkillShopScene.h"
#include "content/panels/ItemPanelPrefabs.h"
#include "content/panels/MailTransferPrefabs.h"
#include "content/panels/MenuWidgetPrefabs.h"
#include "content/panels/PlayerActionPanels.h"
#include "content/panels/ProfilePrefabs.h"
#include "content/panels/RewardPanelPrefabs.h"
#include "content/panels/SkillSetPrefabs.h"
#include "content/samples/TextEffectsScene.h"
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
#include "tessivane/core/data/SceneDataRefresher.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/core/interface/PopupLauncher.h"
#include "tessivane/core/interface/SettingsPanel.h"
#include "tessivane/core/system/AspectLetterbox.h"
#include "tessivane/core/widgets/ButtonWidgets.h"

namespace content::core {

using namespace engine;
namespace game = tessivane::core;

namespace {

std::string Name(std::string_view text) { return std::string(text); }

// The menu's canvas is drawn by the camera, in this order among the sprites: the menu, the rank
// badge (a sprite of its own), the popups, then the sprites the popups show (0 and up).
constexpr int kMenuCanvasOrder = -100;
constexpr int kPopupLayerOrder = -50;

// The menu's captions and buttons.
constexpr Vector2 kLabelSize{300, 40};
constexpr Vector2 kButtonSize{200, 48};
constexpr float kTextSize = 26;

CanvasRichText* Label(const std::string& name, Transform* parent, Vector2 position, std::string_view text) {
  return content::PlainLabel(name, parent, position, kLabelSize, kTextSize, std::string(text));
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 position, std::string_view text,
                   Vector2 size = kButtonSize) {
  return content::CaptionButton(name, parent, position, size, content::palette::kMenuButton, std::string(text),
                                kTextSize, false);
}

// A volume slider: its fill covers the bar as far as the value and a handle marks where to drag. The
// slider moves the fill's and the handle's anchors along the bar, so both stretch across its height.
Slider* MakeSlider(const std::string& name, Transform* parent, Vector2 position) {
  GameObject* object = content::CentredRect(name, parent, position, Vector2(300, 24))->gameObject();
  auto* background = object->AddComponent<Image>();
  background->SetColor(content::palette::kMenuButton);
  auto* slider = object->AddComponent<Slider>();
  slider->targetGraphic = background;
  GameObject* fill = GameObject::Create("Fill", object->transform());
  slider->fillRect = content::StretchedRect(fill);
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->raycastTarget = false;
  fillImage->SetColor(content::palette::kBarFill);
  GameObject* handle = GameObject::Create("Handle", object->transform());
  RectTransform* handleRect = content::StretchedRect(handle);
  handleRect->SetSizeDelta(Vector2(12, 10));
  auto* handleImage = handle->AddComponent<Image>();
  handleImage->raycastTarget = false;
  handleImage->SetColor(content::palette::kInputField);
  slider->handleRect = handleRect;
  return slider;
}

// A popup with a title and a close button that ends in the panel's own close.
GameObject* SimplePopup(const std::string& name, Transform* parent, std::string_view title) {
  GameObject* root = content::CentredRect(name, parent, Vector2::zero(), Vector2(480, 320))->gameObject();
  root->AddComponent<Canvas>();
  root->AddComponent<GraphicRaycaster>();
  root->AddComponent<Image>()->SetColor(content::palette::kPopupPanel);
  auto* panel = root->AddComponent<game::PanelBase>();
  Label("Title", root->transform(), Vector2(0, 100), title);
  MakeButton("CloseButton", root->transform(), Vector2(0, -100), "Close")
      ->onClick.AddPersistentListener(panel, "Close");
  return root;
}

GameObject* SettingsPanelPrefab(Transform* parent) {
  GameObject* root =
      content::CentredRect("SettingsPanel", parent, Vector2::zero(), Vector2(640, 560))->gameObject();
  root->AddComponent<Canvas>();
  root->AddComponent<GraphicRaycaster>();
  root->AddComponent<Image>()->SetColor(content::palette::kPanel);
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
    content::PlainLabel(labelName, at, Vector2(-200, y), Vector2(200, 36), 22, caption)
        ->SetAlignment(TextAlignment::Right);
  panel->previousResolutionButton = MakeButton("PreviousResolution", at, Vector2(-200, 40), "<", Vector2(56, 44));
  panel->resolutionLabel = Label("Resolution", at, Vector2(0, 40), "");
  panel->nextResolutionButton = MakeButton("NextResolution", at, Vector2(200, 40), ">", Vector2(56, 44));
  panel->accountLabel = Label("Account", at, Vector2(0, -20), "");
  panel->popupButtonA = MakeButton("AccountButton", at, Vector2(-120, -80), "Account");
  panel->popupButtonB = MakeButton("LinkAccountButton", at, Vector2(120, -80), "Link account");
  panel->linkButton = MakeButton("SupportButton", at, Vector2(-120, -140), "Support");
  panel->signOutButton = MakeButton("SignOutButton", at, Vector2(120, -140), "Sign out");
  panel->quitButton = MakeButton("QuitButton", at, Vector2(0, -200), "Quit");
  MakeButton("CloseButton", at, Vector2(290, 250), "X", Vector2(44, 44))
      ->onClick.AddPersistentListener(panel, "Close");
  panel->popupPrefabA = Prefab(Name(kAccountPopupPrefab));
  panel->popupPrefabB = Prefab(Name(kLinkAccountPopupPrefab));
  root->SetActive(true);
  return root;
}

// The way to every screen and panel of the menu: panels open through the popup host, screens of their
// own load as scenes, the affiliation opener chooses its panel itself.
void BuildShortcuts(Transform* canvas) {
  GameObject* shortcuts =
      content::CentredRect(Name(kShortcutsName), canvas, Vector2::zero(), Vector2::zero())->gameObject();
  const std::tuple<std::string_view, std::string_view, std::string_view> popups[] = {
      {"PlayersButton", "Players", content::lists::kPlayerListScreenPrefab},
      {"ProfileButton", "Profile", content::panels::kPlayerProfileScreenPrefab},
      {"MailButton", "Mail", content::panels::kMailboxPrefab},
      {"TransferButton", "Transfer", content::panels::kTransferPrefab},
      {"ItemsButton", "Items", content::panels::kCategoryItemsScreenPrefab},
      {"OutfitSetButton", "Outfit set", content::panels::kOutfitSetPanelPrefab},
      {"SkillSetsButton", "Skill sets", content::panels::kSkillSetScreenPrefab},
      {"WheelButton", "Prize wheel", content::panels::kPrizeWheelPanelPrefab},
      {"CheckInButton", "Check-in", content::panels::kMilestoneRewardScreenPrefab},
      {"ReleaseButton", "Release kinds", content::panels::kMultiSelectListPanelPrefab},
      {"GiftsButton", "Gifts", content::panels::kItemPairPanelPrefab},
      {"OffersButton", "Offers", content::panels::kOptionRequestPanelPrefab},
      {"ExchangeButton", "Exchange", content::panels::kPointsExchangePanelPrefab},
      {"PasswordButton", "Password", content::panels::kPasswordChangePanelPrefab},
      {"ActionsButton", "Daily actions", content::panels::kTwoActionPanelPrefab},
  };
  const std::tuple<std::string_view, std::string_view, std::string_view> scenes[] = {
      {"BattlesButton", "Battles", content::lists::kEntryListScene},
      {"SkillShopButton", "Skill shop", content::lists::kSkillShopScene},
      {"TextEffectsButton", "Text effects", content::samples::kTextEffectsScene},
  };
  // Panels of the menu scene itself rather than popups: a button shows and hides each.
  const std::tuple<std::string_view, std::string_view, std::string_view> inPlace[] = {
      {"SearchButton", "Find a player", content::lists::kPlayerSearchPanelPrefab},
      {"CodeButton", "Redeem a code", content::panels::kCodeRedeemPanelPrefab},
  };
  // Five to a row, below the settings button.
  int slot = 0;
  auto next = [&slot] {
    const Vector2 at(-480.0f + 240.0f * static_cast<float>(slot % 5),
                     130.0f - 60.0f * static_cast<float>(slot / 5));
    ++slot;
    return at;
  };
  for (const auto& [name, text, prefab] : scenes) {
    Button* button = MakeButton(Name(name), shortcuts->transform(), next(), text);
    auto* loader = button->gameObject()->AddComponent<game::SceneDataRefresher>();
    loader->sceneName = Name(prefab);
    button->onClick.AddPersistentListener(loader, "LoadTargetScene");
  }
  for (const auto& [name, text, prefab] : popups) {
    Button* button = MakeButton(Name(name), shortcuts->transform(), next(), text);
    auto* launcher = button->gameObject()->AddComponent<game::PopupLauncher>();
    launcher->popupPrefab = Prefab(Name(prefab));
    button->onClick.AddPersistentListener(launcher, "Open");
  }
  for (const auto& [name, text, prefab] : inPlace) {
    Button* button = MakeButton(Name(name), shortcuts->transform(), next(), text);
    GameObject* panel = Instantiate(Prefab(Name(prefab)), canvas);
    if (panel == nullptr) continue;
    panel->SetActive(false);
    auto* toggle = button->gameObject()->AddComponent<game::ObjectToggleButton>();
    toggle->target = panel;
    toggle->button = button;
  }
  if (GameObject* opener = Instantiate(Prefab(Name(content::lists::kAffiliationOpenerPrefab)),
                                       shortcuts->transform()))
    if (auto* rect = opener->GetComponent<RectTransform>()) rect->SetAnchoredPosition(next());
}

void BuildMenu() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  // Back from the sprites at z = 0, which a camera at 0 would clip.
  cameraObject->transform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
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
  // Drawn by the camera beneath every sprite: the look cards and preview characters of the item panels
  // are sprites in the world, and they must show over the panel that holds them.
  auto* menuCanvas = canvasObject->AddComponent<Canvas>();
  menuCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  menuCanvas->worldCamera = camera;
  menuCanvas->sortingOrder = kMenuCanvasOrder;
  canvasObject->AddComponent<GraphicRaycaster>();
  Label("Title", canvasObject->transform(), Vector2(0, 300), "Menu");
  content::panels::BuildRankHeader(canvasObject->transform());

  // The host first, so the launcher finds it when it wakes.
  // Stretched over the screen, so a popup's dimmer covers the menu beneath it.
  GameObject* layer = GameObject::Create(Name(kPopupLayerName), canvasObject->transform());
  content::StretchedRect(layer);
  auto* popupCanvas = layer->AddComponent<Canvas>();
  popupCanvas->overrideSorting = true;
  popupCanvas->sortingOrder = kPopupLayerOrder;
  auto* host = layer->AddComponent<game::PopupHost>();
  host->popupParent = layer->transform();

  Button* settings = MakeButton(Name(kSettingsButtonName), canvasObject->transform(), Vector2(0, 200), "Settings");
  auto* launcher = settings->gameObject()->AddComponent<game::PopupLauncher>();
  launcher->popupPrefab = Prefab(Name(kSettingsPanelPrefab));
  settings->onClick.AddPersistentListener(launcher, "Open");
  BuildShortcuts(canvasObject->transform());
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
