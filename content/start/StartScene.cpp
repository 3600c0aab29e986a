#include "content/start/StartScene.h"

#include "content/appearance/CustomizationScene.h"
#include "content/core/MenuScene.h"
#include "content/core/ServicesScene.h"
#include "content/core/SocialServices.h"
#include "engine/Engine.h"
#include "tessivane/appearance/CustomizationScreen.h"
#include "tessivane/appearance/LayeredDisplayD.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/core/request/SessionManager.h"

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
  void Start() override { StartCoroutine(Run()); }

 // What the run showed, for the scene dump at its end.
  std::string DumpText() const override { return report; }

 private:
  std::string report;

  void Note(const std::string& line) {
    Debug::Log("Start: " + line + ".");
    report += (report.empty() ? "" : "; ") + line;
  }

  // Notes what the customisation screen shows once its catalogue page is in, and each try-on.
  Task WatchCustomization() {
    const std::string scene(appearance::kCustomizationScene);
    auto opened = [scene] { return SceneManager::GetActiveScene().name == scene; };
    co_await WaitUntil(opened);
    Ref<tessivane::appearance::CustomizationScreen> screen;
    auto paged = [&screen] {
      if (!screen) screen = FindObjectOfType<tessivane::appearance::CustomizationScreen>();
      return screen && !screen->entriesByKey.empty();
    };
    co_await WaitUntil(paged);
    co_await NextFrame();  // the card grid lays the cards out when it starts
    if (!screen) co_return;
    int shown = 0;
    for (const auto& card : screen->cards) {
      if (!card || !card->gameObject()->activeInHierarchy()) continue;
      ++shown;
      card->PreviewRequested.Add(this, [this](const std::string&, const std::string& key) { Note("tried on " + key); });
    }
    Note("customisation catalogue page " + std::to_string(screen->page) + " / " + std::to_string(screen->pageCount) +
         " shows " + std::to_string(shown) + " items");
  }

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
    auto settingsOpen = [] {
      game::PopupHost* host = game::PopupHost::FindFirst();
      return host != nullptr && host->IsOpen();
    };
    co_await WaitUntil(settingsOpen);
    Note("settings panel opened");
    Task wardrobe = WatchCustomization();
    co_await std::move(wardrobe);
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
