#include "content/start/StartScene.h"

#include "content/core/MenuScene.h"
#include "content/core/ServicesScene.h"
#include "content/core/SocialServices.h"
#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/ui/UI.h"
#include "tessivane/core/AppOverlay.h"
#include "tessivane/core/DataStore2.h"
#include "tessivane/core/PlayerDataStore.h"
#include "tessivane/core/SessionManager.h"

namespace content {
namespace {

using namespace engine;
namespace game = tessivane::core;

std::string& StartSession() {
  static std::string session;
  return session;
}

class StartupScript : public MonoBehaviour {
 public:
  float secondsOnMenu = 1.0f;

  void Start() override { StartCoroutine(Run()); }

 private:
  Task Run() {
    co_await NextFrame();
    if (StartSession().empty()) {
      Debug::LogWarning("Start: no session for this run; the stores stay empty.");
    } else if (game::SessionManager::Instance) {
      game::SessionManager::Instance->SetSession(StartSession());
    }
    if (game::SessionManager::HasSession()) {
      if (Ref<game::PlayerDataStore> store = game::PlayerDataStore::Instance) {
        Task refresh = store->RefreshRoutine();
        co_await std::move(refresh);
        if (store) Debug::Log("Start: player data loaded: " + store->displayName + ", level " +
                              std::to_string(store->level));
      }
      if (Ref<game::DataStore2> second = game::DataStore2::Instance) {
        Task refresh = second->RefreshRoutine();
        co_await std::move(refresh);
        if (second) Debug::Log("Start: detail records loaded: " + std::to_string(second->keyDetails.size()) +
                               " keys, " + std::to_string(second->itemDetails.size()) + " items");
      }
    }
    const std::string menu(core::kMenuScene);
    game::AppOverlay::LoadSceneOrDirect(menu);
    auto onMenu = [menu] { return SceneManager::GetActiveScene().name == menu; };
    co_await WaitUntil(onMenu);
    co_await NextFrame();
    if (GameObject* button = GameObject::Find(std::string(core::kSettingsButtonName))) {
      if (auto* settings = button->GetComponent<Button>()) settings->onClick.Invoke();
    } else {
      Debug::LogError("Start: the menu has no settings button.");
    }
    co_await WaitForSeconds(secondsOnMenu);
    Debug::Log("Start: done.");
    Application::Quit(0);
  }
};

}  // namespace

void SetStartSession(std::string session) { StartSession() = std::move(session); }

void RegisterStartScene() {
  SceneManager::RegisterScene(kStartScene, [] {
    core::BuildServices();
    core::BuildSocialServices();
    GameObject* script = GameObject::Create("StartupScript");
    script->AddComponent<StartupScript>();
    Object::DontDestroyOnLoad(script);
  });
}

}  // namespace content
