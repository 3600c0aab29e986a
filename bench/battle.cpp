// What the battle costs: setting up the three-enemy, two-ally battle from its start reply, and one
// frame of it with every unit and visual animating and thirty combat texts in flight.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/RatioReporter.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/json/JsonUtility.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/Constants.h"

namespace {

using namespace engine;
namespace fight = tessivane::battle;

constexpr double kFrameGoalNs = 1e9 / 60.0 / 20.0;
constexpr int kTextsInFlight = 30;

// The sandbox's full stage as its start reply reads, with the fixture player's looks.
const char* kStartReply = R"({"success": true, "message": "", "battleId": 9,
  "player": {"name": "Orla", "colourKey": "north", "colourHtml": "#C08040", "outfitSlot2": "body_tall",
    "outfitSlot1": "costume_linen", "outfitSlot3": "companion_fox", "outfitSlot4": "aura_ember", "level": 7,
    "stats": {"maxHp": 150, "maxEnergy": 60, "power": 24, "speed": 10}, "hp": 150, "energy": 20,
    "skills": [{"skillId": "skill_spark", "energyCost": 15, "cooldown": 0},
               {"skillId": "skill_mend", "energyCost": 10, "cooldown": 0}], "statuses": []},
  "enemies": [
    {"definitionId": "bandit", "name": "Bandit", "slotKey": "foe0", "level": 4,
     "stats": {"maxHp": 70, "speed": 11}, "hp": 70},
    {"definitionId": "warden", "name": "Warden", "slotKey": "foe1", "level": 5,
     "stats": {"maxHp": 90, "speed": 7}, "hp": 90},
    {"definitionId": "wisp", "name": "Wisp", "slotKey": "foe2", "level": 3,
     "stats": {"maxHp": 40, "speed": 14}, "hp": 40}],
  "allies": [
    {"id": "bren", "name": "Bren", "colourKey": "north", "colourHtml": "#80A0C0", "outfitSlot2": "body_tall",
     "outfitSlot1": "costume_linen", "outfitSlot3": "", "outfitSlot4": "", "level": 6,
     "stats": {"maxHp": 110, "speed": 9}, "hp": 110, "energy": 10},
    {"id": "ida", "name": "Ida", "colourKey": "north", "colourHtml": "#A0C080", "outfitSlot2": "body_tall",
     "outfitSlot1": "costume_linen", "outfitSlot3": "", "outfitSlot4": "", "level": 6,
     "stats": {"maxHp": 95, "speed": 12}, "hp": 95, "energy": 10}]})";

struct Battle {
  Player player;
  fight::BattleSetupReply reply;

  Battle() : player(Options()) {
    content::RegisterAll();
    SceneManager::LoadScene(std::string(fight::kBattleScene));
    player.RunFrames(2);
    reply = *JsonUtility::FromJson<fight::BattleSetupReply>(kStartReply);
  }
  static PlayerOptions Options() {
    PlayerOptions options;
    options.resourcesFolder = content::ResourcesFolder();
    return options;
  }
  fight::BattleController& controller() { return *fight::BattleController::Instance; }
};

void BM_SetUpFullBattle(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) {
    battle.controller().Setup(battle.reply);
    battle.player.Frame();  // the old units and the portrait subjects go at the frame's end
  }
}
BENCHMARK(BM_SetUpFullBattle);

// Every unit and visual loops a clip with an event; the pool keeps thirty texts floating.
void BM_BattleFrame(benchmark::State& state) {
  Battle battle;
  fight::BattleController& c = battle.controller();
  c.Setup(battle.reply);
  battle.player.Frame();
  auto* clip = NewObject<AnimationClip>("loop", 0.5f, WrapMode::Loop);
  AnimationEvent hit;
  hit.time = 0.25f;
  hit.functionName = std::string(fight::kHitEventName);
  clip->AddEvent(hit);
  auto* controller = NewObject<AnimatorController>("bench");
  controller->AddState("loop", clip);
  std::vector<fight::UnitActor*> actors = {c.playerActor.get()};
  for (auto& [key, actor] : c.enemyActors) actors.push_back(actor.get());
  for (auto& [index, actor] : c.allyActors) actors.push_back(actor.get());
  for (fight::UnitActor* actor : actors) {
    actor->animator->SetRuntimeAnimatorController(controller);
    if (actor->visual) {
      actor->visual->SetActive(true);
      if (actor->visualAnimator) actor->visualAnimator->SetRuntimeAnimatorController(controller);
    }
  }
  fight::CombatTextManager& texts = *fight::CombatTextManager::Instance;
  int shown = 0;
  auto keepTextsInFlight = [&] {
    while (static_cast<int>(texts.activeTexts.size()) < kTextsInFlight) {
      const fight::UnitActor* target = actors[static_cast<std::size_t>(shown) % actors.size()];
      texts.ShowDamage(fight::UnitActor::AnchorOf(target), 10 + shown % 90, shown % 7 == 0);
      ++shown;
    }
  };
  keepTextsInFlight();
  battle.player.Frame();
  for (auto _ : state) {
    keepTextsInFlight();
    battle.player.Frame();
  }
  state.counters["texts"] = static_cast<double>(texts.activeTexts.size());
}
BENCHMARK(BM_BattleFrame);

}  // namespace

int main(int argc, char** argv) {
  Debug::SetEcho(false);
  return bench_support::RunWithRatios(
      argc, argv,
      {{"Set-up of the full battle / one frame of it (report only)", "BM_SetUpFullBattle", "BM_BattleFrame", 0.0,
        true}},
      {{"Battle frame (6 units animating, 30 texts in flight)", "BM_BattleFrame", 1.0, kFrameGoalNs}});
}
