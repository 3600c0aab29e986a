#include "content/start/StartScene.h"

#include "content/appearance/CustomizationScene.h"
#include "content/core/MenuScene.h"
#include "content/core/ServicesScene.h"
#include "content/core/SocialServices.h"
#include "engine/Engine.h"
#include "engine/input/InputDriver.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "tessivane/appearance/CustomizationScreen.h"
#include "tessivane/appearance/LayeredDisplayD.h"
#include "tessivane/appearance/LookCatalog.h"
#include "tessivane/battle/BattleApiClient.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/BattleDataLoader.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/core/request/SessionManager.h"

namespace content {
namespace {

using namespace engine;
namespace game = tessivane::core;

// The sandbox stage the default run fights: three enemies and two allies.
constexpr std::string_view kStartBattleStage = "keep";

std::string& StartSession() {
  static std::string session;
  return session;
}

class StartupScript : public MonoBehaviour {
 public:
  float secondsOnMenu = 1.0f;
  static constexpr int kPageWaitFrames = 1200;

  void Start() override { StartCoroutine(Run()); }

 // What the run did, for the scene dump at its end.
  std::string DumpText() const override { return report; }

 private:
  std::string report;
  std::string triedOn;

  void Note(const std::string& line) {
    Debug::Log("Start: " + line + ".");
    report += (report.empty() ? "" : "; ") + line;
  }

  // Opens the customisation scene, waits for the catalogue page and clicks the first card that can be
  // tried on, through the pointer as a player would.
  Task VisitCustomization() {
    const std::string scene(appearance::kCustomizationScene);
    game::AppOverlay::LoadSceneOrDirect(scene);
    auto opened = [scene] { return SceneManager::GetActiveScene().name == scene; };
    co_await WaitUntil(opened);
    Ref<tessivane::appearance::CustomizationScreen> screen;
    for (int frame = 0; frame < kPageWaitFrames && !(screen && !screen->entriesByKey.empty()); ++frame) {
      if (!screen) screen = FindObjectOfType<tessivane::appearance::CustomizationScreen>();
      co_await NextFrame();
    }
    if (!screen || screen->entriesByKey.empty()) {
      Debug::LogError("Start: the customisation catalogue did not show.");
      co_return;
    }
    co_await NextFrame();  // the card grid lays the cards out when it starts
    std::vector<tessivane::appearance::LayeredDisplayD*> shown;
    for (const auto& card : screen->cards)
      if (card && card->gameObject()->activeInHierarchy()) shown.push_back(card.get());
    Note("customisation catalogue page " + std::to_string(screen->page) + " / " + std::to_string(screen->pageCount) +
         " shows " + std::to_string(shown.size()) + " items");

    tessivane::appearance::LayeredDisplayD* target = nullptr;
    for (tessivane::appearance::LayeredDisplayD* card : shown) {
      const auto category = tessivane::appearance::LookCatalog::FromCatalogueText(card->entry->category);
      if (!card->locked && category && tessivane::appearance::LookCatalog::IsWearable(*category)) {
        target = card;
        break;
      }
    }
    Camera* camera = Camera::main();
    if (target == nullptr || camera == nullptr) {
      Debug::LogError("Start: no card to try on.");
      co_return;
    }
    target->PreviewRequested.Add(this, [this](const std::string&, const std::string& key) { triedOn = key; });
    const Vector3 point = camera->WorldToScreenPoint(target->transform()->position());
    InputDriver::SetMousePosition(Vector2(point.x, point.y));
    co_await NextFrame();
    InputDriver::Click();
    for (int frame = 0; frame < 3; ++frame) co_await NextFrame();
    if (triedOn.empty()) {
      Debug::LogError("Start: the click reached no card.");
      co_return;
    }
    Note("tried on " + triedOn);
    co_await WaitForSeconds(secondsOnMenu);
  }

  // Starts a battle from the current screen, as the entry list does, and reports the field the battle
  // scene set up from the server's start reply.
  Task VisitBattle() {
    namespace fight = tessivane::battle;
    if (!fight::BattleDataLoader::Instance) {
      Debug::LogError("Start: no battle data loader.");
      co_return;
    }
    GameObject::Create("BattleApiClient")->AddComponent<fight::BattleApiClient>();
    std::string failure;
    bool failed = false;
    auto onError = [&failure, &failed](const std::string& message) {
      failure = message;
      failed = true;
    };
    fight::BattleDataLoader::Instance->LoadAndRequest(std::string(kStartBattleStage), 1, "", nullptr, onError);
    auto standing = [&failed] {
      return failed || (fight::BattleController::Instance &&
                        fight::BattleController::Instance->state == fight::BattleState::Busy);
    };
    co_await WaitUntil(standing);
    if (failed) {
      Debug::LogError("Start: the battle did not start: " + failure);
      co_return;
    }
    const fight::BattleController& battle = *fight::BattleController::Instance;
    std::string field = "battle " + std::to_string(battle.battleId) + " set up: " +
                        (battle.playerData ? battle.playerData->name : std::string("nobody"));
    for (const fight::EnemyUnitData& enemy : battle.enemies) field += ", enemy " + enemy.name + " in " + enemy.slotKey;
    for (const fight::AllyUnitData& ally : battle.allies) field += ", ally " + ally.name;
    const std::size_t units = (battle.playerUnit ? 1u : 0u) + battle.enemyUnits.size() + battle.allyUnits.size();
    field += ", " + std::to_string(units) + " units on the field";
    Note(field);
    co_await WaitForSeconds(secondsOnMenu);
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
    co_await NextFrame();
    if (GameObject* button = GameObject::Find(std::string(core::kSettingsButtonName))) {
      if (auto* settings = button->GetComponent<Button>()) settings->onClick.Invoke();
      game::PopupHost* host = game::PopupHost::FindFirst();
      if (host != nullptr && host->IsOpen()) Note("settings panel opened");
    } else {
      Debug::LogError("Start: the menu has no settings button.");
    }
    co_await WaitForSeconds(secondsOnMenu);

    Task wardrobe = VisitCustomization();
    co_await std::move(wardrobe);
    Task battle = VisitBattle();
    co_await std::move(battle);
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
    GameObject::Create("BattleDataLoader")->AddComponent<tessivane::battle::BattleDataLoader>();
    GameObject* script = GameObject::Create("StartupScript");
    script->AddComponent<StartupScript>();
    Object::DontDestroyOnLoad(script);
  });
}

}  // namespace content
