#include "content/start/StartScene.h"

#include <array>
#include <string>
#include <vector>

#include "content/appearance/CustomizationScene.h"
#include "content/core/MenuScene.h"
#include "content/core/ServicesScene.h"
#include "content/core/SocialServices.h"
#include "engine/Engine.h"
#include "engine/input/InputDriver.h"
#include "tessivane/appearance/CustomizationScreen.h"
#include "tessivane/appearance/LayeredDisplayD.h"
#include "tessivane/appearance/LookCatalog.h"
#include "tessivane/battle/BattleApiClient.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/BattleDataLoader.h"
#include "tessivane/battle/PagedListPanel.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/startup/UpdaterTexts.h"

namespace content {
namespace {

using namespace engine;
namespace game = tessivane::core;
using game::AppOverlay;

class StartupScript : public MonoBehaviour {
 public:
  float secondsOnResult = 1.0f;
  static constexpr int kRewardWaitFrames = 1200;
  static constexpr int kBattleTurnLimit = 60;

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
      card->PreviewRequested.Add(this,
                                 [this](const std::string&, const std::string& key) { Note("tried on " + key); });
    }
    Note("customisation catalogue page " + std::to_string(screen->page) + " / " +
         std::to_string(screen->pageCount) + " shows " + std::to_string(shown) + " items");
  }

  // Reports the field the battle scene set up from the server's start reply once the entry list
  // started a battle, then plays it.
  Task WatchBattle() {
    namespace fight = tessivane::battle;
    auto standing = [] {
      return fight::BattleController::Instance &&
             fight::BattleController::Instance->state == fight::BattleState::Busy;
    };
    co_await WaitUntil(standing);
    const fight::BattleController& battle = *fight::BattleController::Instance;
    std::string field = "battle " + std::to_string(battle.battleId) +
                        " set up: " + (battle.playerData ? battle.playerData->name : std::string("nobody"));
    for (const fight::EnemyUnitData& enemy : battle.enemies)
      field += ", enemy " + enemy.name + " in " + enemy.slotKey;
    for (const fight::AllyUnitData& ally : battle.allies) field += ", ally " + ally.name;
    const std::size_t units = (battle.playerUnit ? 1u : 0u) + battle.enemyUnits.size() + battle.allyUnits.size();
    field += ", " + std::to_string(units) + " units on the field";
    Note(field);
    Task play = PlayBattle();
    co_await std::move(play);
  }

  // Clicks the middle of a widget of the battle's screen-space canvas.
  Task ClickWidget(Ref<Component> widget) {
    if (!widget) co_return;
    std::array<Vector3, 4> corners;
    widget->GetComponent<RectTransform>()->GetWorldCorners(corners);
    const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    InputDriver::SetMousePosition(Vector2(middle.x, middle.y));
    co_await NextFrame();
    InputDriver::Click();
    for (int frame = 0; frame < 3; ++frame) co_await NextFrame();
  }

  // Plays the battle through its widgets: a skill first, then an item from the item list, attacks
  // after; then the rewards, and the result panel's confirmation back to the menu.
  Task PlayBattle() {
    namespace fight = tessivane::battle;
    bool skillUsed = false;
    bool itemUsed = false;
    std::vector<std::string> moves;
    auto readyOrOver = [] {
      Ref<fight::BattleController> c = fight::BattleController::Instance;
      return !c || c->state == fight::BattleState::PlayerTurn || c->HasEnded();
    };
    for (int turn = 0; turn < kBattleTurnLimit; ++turn) {
      co_await WaitUntil(readyOrOver);
      Ref<fight::BattleController> c = fight::BattleController::Instance;
      if (!c || c->HasEnded()) break;
      const fight::SkillData* skill = c->skillBar->GetSkill(0);
      if (!skillUsed && skill != nullptr && !c->SkillsBlocked() && c->playerEnergy >= skill->energyCost) {
        skillUsed = true;
        moves.push_back("skill " + skill->skillId);
        Task click = ClickWidget(Ref<Component>(c->skillBar->slots.front().get()));
        co_await std::move(click);
        continue;
      }
      if (!itemUsed && turn >= 1) {
        itemUsed = true;
        Task open = ClickWidget(Ref<Component>(c->actionMenu->itemButton.get()));
        co_await std::move(open);
        Ref<fight::PagedListPanel> list(c ? dynamic_cast<fight::PagedListPanel*>(c->popupHost->currentPopup.get())
                                          : nullptr);
        if (list && !list->entries.empty() && list->entries.front()) {
          moves.push_back("item " + list->entries.front()->key);
          Task use = ClickWidget(Ref<Component>(list->entries.front()->useButton.get()));
          co_await std::move(use);
          continue;
        }
        if (list) list->OnCloseClicked();
      }
      if (!c) break;
      moves.push_back("attack");
      Task attack = ClickWidget(Ref<Component>(c->actionMenu->attackButton.get()));
      co_await std::move(attack);
    }
    Ref<fight::BattleController> c = fight::BattleController::Instance;
    if (!c || !c->HasEnded()) {
      Debug::LogError("Start: the battle did not end.");
      co_return;
    }
    std::string played;
    for (const std::string& move : moves) played += (played.empty() ? "" : ", ") + move;
    Note("battle played: " + played);
    const bool won = c->state == fight::BattleState::Won;
    for (int frame = 0; won && frame < kRewardWaitFrames && c && c->rewardContainer->childCount() == 0; ++frame)
      co_await NextFrame();
    if (!c) co_return;
    Note(std::string(won ? "battle won" : "battle lost") + ", rewards: " + c->rewardLabelA->text() + " " +
         c->rewardLabelB->text() + ", " + std::to_string(c->rewardContainer->childCount()) + " items shown");
    co_await WaitForSeconds(secondsOnResult);
    Transform* confirm = c->resultPanel->transform()->Find("Confirm");
    Task click = ClickWidget(Ref<Component>(confirm));
    co_await std::move(click);
    const std::string back(fight::kBattleReturnScene);
    auto returned = [back] { return SceneManager::GetActiveScene().name == back; };
    co_await WaitUntil(returned);
    Note("result confirmed, back on " + back);
  }

  Task Run() {
    co_await NextFrame();
    AppOverlay::LoadSceneOrDirect(std::string(tessivane::startup::kUpdaterScene));
    // The sign-in scene leads to the menu once the server took the account.
    const std::string menu(core::kMenuScene);
    auto onMenu = [menu] { return SceneManager::GetActiveScene().name == menu; };
    co_await WaitUntil(onMenu);
    if (game::SessionManager::HasSession()) {
      if (Ref<game::PlayerDataStore> store = game::PlayerDataStore::Instance) {
        Task refresh = store->RefreshRoutine();
        co_await std::move(refresh);
        if (store)
          Debug::Log("Start: player data loaded: " + store->displayName + ", level " +
                     std::to_string(store->level));
      }
      if (Ref<game::DataStore2> second = game::DataStore2::Instance) {
        Task refresh = second->RefreshRoutine();
        co_await std::move(refresh);
        if (second)
          Debug::Log("Start: detail records loaded: " + std::to_string(second->keyDetails.size()) + " keys, " +
                     std::to_string(second->itemDetails.size()) + " items");
      }
    } else {
      Debug::LogWarning("Start: the menu opened with no one signed in; the stores stay empty.");
    }
    auto settingsOpen = [] {
      game::PopupHost* host = game::PopupHost::FindFirst();
      return host != nullptr && host->IsOpen();
    };
    co_await WaitUntil(settingsOpen);
    Note("settings panel opened");
    Task wardrobe = WatchCustomization();
    co_await std::move(wardrobe);
    Task battle = WatchBattle();
    co_await std::move(battle);
  }
};

}  // namespace

void RegisterStartScene() {
  SceneManager::RegisterScene(kStartScene, [] {
    core::BuildServices();
    core::BuildSocialServices();
    GameObject::Create("BattleDataLoader")->AddComponent<tessivane::battle::BattleDataLoader>();
    GameObject* script = GameObject::Create(kStartupScriptName);
    script->AddComponent<StartupScript>();
    Object::DontDestroyOnLoad(script);
  });
}

}  // namespace content
