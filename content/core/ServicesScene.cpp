/*
 * Builds the services scene and registers what it needs. RegisterServices stores the overlay's
 * prefabs, a hook that runs when a player is initialised, and the scene's build function; no
 * service object exists until that function runs. It then calls BuildServices, which ends with the
 * client services, and after it BuildSocialServices. The shader and the feed prefabs those two
 * rely on are registered by their own files' functions, not from here.
 */
#include "content/core/ServicesScene.h"

#include "content/core/ClientServices.h"

#include <string>

#include "content/CanvasPieces.h"
#include "content/Content.h"
#include "content/core/SocialServices.h"
#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/interface/LevelUpPopup.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/SessionManager.h"

namespace content::core {

using engine::GameObject;
using engine::Prefab;
using engine::Transform;
namespace game = tessivane::core;

namespace {

std::string Name(std::string_view text) { return std::string(text); }

// A message in its own box, so it reads over whatever screen is beneath it.
GameObject* LabelledPanel(const std::string& name, Transform* parent, std::string_view text) {
  // MessageBox hands back the object inside the box, so this steps up to its parent. The box has
  // to be the prefab's root: otherwise its instance would be held by the inner object, and the
  // level-up component would land there too.
  return MessageBox(name, parent, {0, 0}, {520, 120}, 28, std::string(text))->transform()->parent()->gameObject();
}

// Each prefab is a function from a parent to a new object, so nothing is built at registration.
// The names are the constants BuildOverlay asks for, and must stay the same in both places.
void RegisterPrefabs() {
  Prefab::Register(Name(kLoadingIndicatorPrefab),
                   [](Transform* parent) { return LabelledPanel("LoadingIndicator", parent, "Loading..."); });
  Prefab::Register(Name(kLoadingScreenPrefab),
                   [](Transform* parent) { return LabelledPanel("LoadingScreen", parent, "Loading"); });
  Prefab::Register(Name(kMessagePopupPrefab),
                   [](Transform* parent) { return LabelledPanel("MessagePopup", parent, ""); });
  Prefab::Register(Name(kLevelUpPopupPrefab), [](Transform* parent) {
    GameObject* popup = LabelledPanel("LevelUpPopup", parent, "Level up!");
    popup->AddComponent<game::LevelUpPopup>();
    return popup;
  });
}

}  // namespace

GameObject* BuildPersistentCanvas(Transform* parent) {
  GameObject* canvas = GameObject::Create(Name(kPersistentCanvasName), parent);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kPersistentCanvasSortingOrder;
  canvas->AddComponent<engine::GraphicRaycaster>();
  return canvas;
}

GameObject* BuildEventSystem() {
  GameObject* object = GameObject::Create("EventSystem");
  object->AddComponent<engine::EventSystem>();
  object->AddComponent<engine::StandaloneInputModule>();
  // Kept across scene loads, so the menu finds a current event system and does not make a second
  // one.
  engine::Object::DontDestroyOnLoad(object);
  return object;
}

GameObject* BuildOverlay() {
  GameObject* object = GameObject::Create(Name(kOverlayName));
  // The canvas is the overlay's child, so it survives scene loads with the overlay.
  Transform* uiParent = BuildPersistentCanvas(object->transform())->transform();
  auto* overlay = object->AddComponent<game::AppOverlay>();
  overlay->sceneLoadingPrefab = Prefab(Name(kLoadingScreenPrefab));
  overlay->loadingPrefab = Prefab(Name(kLoadingIndicatorPrefab));
  overlay->valueRaisedPrefab = Prefab(Name(kLevelUpPopupPrefab));
  overlay->messagePrefab = Prefab(Name(kMessagePopupPrefab));
  // Set to the canvas made above, so that what the overlay shows is drawn at the persistent
  // canvas's sorting order.
  overlay->uiParent = uiParent;
  return object;
}

GameObject* BuildSessionManager() {
  GameObject* object = GameObject::Create(Name(kSessionManagerName));
  object->AddComponent<game::SessionManager>();
  return object;
}

GameObject* BuildPlayerDataStore() {
  GameObject* object = GameObject::Create(Name(kPlayerDataStoreName));
  object->AddComponent<game::PlayerDataStore>();
  return object;
}

GameObject* BuildDataStore2() {
  GameObject* object = GameObject::Create(Name(kDataStore2Name));
  object->AddComponent<game::DataStore2>();
  return object;
}

void BuildServices() {
  BuildEventSystem();
  BuildOverlay();
  BuildSessionManager();
  BuildPlayerDataStore();
  BuildDataStore2();
  BuildClientServices();
}

void RegisterServices() {
  RegisterPrefabs();
  // Every run talks to the server the player was given; the asset's own address is the fallback.
  engine::Player::AddInitHook([](engine::Player&, const engine::PlayerOptions&) {
    // Read each time a player is initialised, not once at registration. An empty address leaves
    // the asset's own in place, and without a config asset nothing is changed.
    if (content::ServerBaseUrl().empty()) return;
    if (game::ApiConfig* config = game::ApiConfig::Instance()) config->baseUrl = content::ServerBaseUrl();
  });
  engine::SceneManager::RegisterScene(Name(game::kServicesScene), [] {
    BuildServices();
    BuildSocialServices();
  });
}

}  // namespace content::core
