// What the battle costs: setting up the three-enemy, two-ally battle from its start reply, one frame
// of it with every unit and visual animating and thirty combat texts in flight, the whole 1920 x 1080
// picture of that moment as a capture draws it (goal: half of a 60 Hz frame), and whole battles of
// that stage against the loopback sandbox, ten in a row in one player, from the start request to the
// result panel's confirmation (how much faster than real time they play, and the peak memory of each).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "content/Content.h"
#include "content/core/MenuScene.h"
#include "content/core/ServicesScene.h"
#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/json/JsonUtility.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Compositor.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "sandbox/GameServer.h"
#include "sandbox/Sandbox.h"
#include "sandbox/battle/BattleEndpoints.h"
#include "tessivane/battle/BattleApiClient.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/BattleDataLoader.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/UnitActorTexts.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/RequestTexts.h"
#include "tessivane/core/request/SessionManager.h"

namespace {

using namespace engine;
namespace fight = tessivane::battle;

constexpr double kFrameGoalNs = 1e9 / 60.0 / 20.0;
constexpr int kTextsInFlight = 30;
constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
constexpr double kPictureGoalNs = 1e9 / 60.0 / 2.0;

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
  fight::BattleController& controller() { return *fight::BattleController::Instance(); }
};

void BM_SetUpFullBattle(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) {
    battle.controller().Setup(battle.reply);
    battle.player.Frame();  // the old units and the portrait subjects go at the frame's end
  }
}
BENCHMARK(BM_SetUpFullBattle);

// The battle mid-fight: every unit and visual loops a clip with an event, and the pool keeps thirty
// texts floating over the units.
struct MidFight {
  Battle battle;
  std::vector<fight::UnitActor*> actors;
  int shown = 0;

  MidFight() {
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
    actors = c.Actors();
    for (fight::UnitActor* actor : actors) {
      actor->animator->SetRuntimeAnimatorController(controller);
      if (actor->visual) {
        actor->visual->SetActive(true);
        if (actor->visualAnimator) actor->visualAnimator->SetRuntimeAnimatorController(controller);
      }
    }
    KeepTextsInFlight();
    battle.player.Frame();
  }

  fight::CombatTextManager& texts() { return *fight::CombatTextManager::Instance; }

  void KeepTextsInFlight() {
    while (static_cast<int>(texts().activeTexts.size()) < kTextsInFlight) {
      const fight::UnitActor* target = actors[static_cast<std::size_t>(shown) % actors.size()];
      texts().ShowDamage(fight::UnitActor::AnchorOf(target), 10 + shown % 90, shown % 7 == 0);
      ++shown;
    }
  }

  void Step() {
    KeepTextsInFlight();
    battle.player.Frame();
  }
};

void BM_BattleFrame(benchmark::State& state) {
  MidFight fight;
  for (auto _ : state) fight.Step();
  state.counters["texts"] = static_cast<double>(fight.texts().activeTexts.size());
}
BENCHMARK(BM_BattleFrame);

// The whole screen of the battle mid-fight at 1920 x 1080, drawn as a capture draws it: the keep's
// stage, the player and the two allies dressed, the three enemies, every panel, bar and label, the track and the
// thirty texts. The battle steps a frame between pictures (untimed), so each picture draws the texts
// where they have risen to.
void BM_BattlePicture(benchmark::State& state) {
  MidFight fight;
  Screen::SetResolution(kScreenWidth, kScreenHeight, false);
  fight.battle.controller().backgroundRenderer->sprite = Resources::Load<Sprite>("Battle/Sprites/Backgrounds/keep");
  fight.Step();
  std::vector<Color32> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  const detail::DrawTarget target{pixels.data(), kScreenWidth, kScreenHeight};
  detail::RenderScreen(target);  // the glyphs in the cache, as in every frame after the first
  for (auto _ : state) {
    state.PauseTiming();
    fight.Step();
    state.ResumeTiming();
    detail::RenderScreen(target);
    benchmark::ClobberMemory();
  }
  state.counters["texts"] = static_cast<double>(fight.texts().activeTexts.size());
  state.counters["sprites"] = static_cast<double>(FindObjectsOfType<SpriteRenderer>().size());
}
BENCHMARK(BM_BattlePicture)->Unit(benchmark::kMillisecond);

constexpr int kBattlesInARow = 10;
constexpr double kSpeedGoal = 200.0;
constexpr double kPeakGrowthGoal = 1.05;

// The process's peak resident memory since it was last reset, in kB (0 when it cannot be read).
long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// Starts the peak over from what is resident now, so each battle's own peak can be read.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The sandbox's full stage (three enemies, two allies) from the start request to the result panel's
// confirmation and the menu, attacking whenever it is the player's turn, ten battles in one player.
// Requests are waited for before each frame, so the server's time counts as real time only.
void BM_WholeBattle(benchmark::State& state) {
  Player player(Battle::Options());
  content::RegisterAll();
  sandbox::Sandbox server;
  sandbox::InstallGameEndpoints(server);
  if (!server.Start()) {
    state.SkipWithError("the sandbox did not start");
    return;
  }
  auto config = std::make_unique<tessivane::core::ApiConfig>();
  config->baseUrl = server.BaseUrl();
  Resources::Add(std::string(tessivane::core::kApiConfigPath), std::move(config));
  content::core::BuildServices();
  player.Frame();
  tessivane::core::ApiConfig::Instance()->baseUrl = server.BaseUrl();
  tessivane::core::SessionManager::Instance->SetSession("sandbox-session-1001");
  Object::DontDestroyOnLoad(
      GameObject::Create("BattleDataLoader")->AddComponent<fight::BattleDataLoader>()->gameObject());
  player.Frame();
  const std::string menu(content::core::kMenuScene);
  auto frame = [&player] {
    while (WebRequest::InFlightCount() > 0) WebRequest::PollAll(1);
    player.Frame();
  };
  auto runUntil = [&frame](const std::function<bool()>& done) {
    for (int i = 0; i < 200000 && !done(); ++i) frame();
    return done();
  };
  double simulatedSeconds = 0;
  double wallSeconds = 0;
  std::vector<long> peakKb;
  for (auto _ : state) {
    ResetPeakResident();
    const auto wallStart = std::chrono::steady_clock::now();
    const double simulatedStart = Time::timeAsDouble();
    GameObject::Create("CallingScreen")->AddComponent<fight::BattleApiClient>();
    player.Frame();
    fight::BattleDataLoader::Instance->LoadAndRequest(std::string(sandbox::kFullStage), 1, "", nullptr, nullptr);
    const bool ended = runUntil([] {
      auto* c = fight::BattleController::Instance().get();
      if (c != nullptr && c->State() == fight::BattleState::PlayerTurn) c->OnAttack();
      return c != nullptr && c->HasEnded() && c->resultPanel->activeSelf();
    });
    if (!ended || fight::BattleController::Instance()->State() != fight::BattleState::Won) {
      state.SkipWithError("the battle was not won");
      break;
    }
    runUntil([] { return WebRequest::InFlightCount() == 0; });
    fight::BattleController::Instance()->OnResultClosed();
    if (!runUntil([&menu] { return SceneManager::GetActiveScene().name == menu; })) {
      state.SkipWithError("the menu did not come back");
      break;
    }
    simulatedSeconds += Time::timeAsDouble() - simulatedStart;
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    peakKb.push_back(PeakResidentKb());
  }
  server.Stop();
  if (peakKb.size() < 2 || wallSeconds <= 0 || peakKb[1] <= 0) return;
  state.counters["speed"] = simulatedSeconds / wallSeconds;
  // The first battle loads what every later one shares; from the second on the peak must not grow.
  const long highest = *std::max_element(peakKb.begin() + 1, peakKb.end());
  state.counters["peak_growth"] = static_cast<double>(highest) / static_cast<double>(peakKb[1]);
  state.counters["peak_MB"] = static_cast<double>(peakKb.back()) / 1024.0;
  state.counters["heap_MB"] = static_cast<double>(mallinfo2().uordblks) / 1e6;
}
BENCHMARK(BM_WholeBattle)->Iterations(kBattlesInARow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Debug::SetEcho(false);
  const std::string whole = "BM_WholeBattle/iterations:" + std::to_string(kBattlesInARow);
  return bench_support::RunWithRatios(
      argc, argv,
      {{"Set-up of the full battle / one frame of it (report only)", "BM_SetUpFullBattle", "BM_BattleFrame", 0.0,
        true}},
      {{"Battle frame (6 units animating, 30 texts in flight)", "BM_BattleFrame", 1.0, kFrameGoalNs},
       {"Battle picture mid-fight, 1920 x 1080 (goal: half of a 60 Hz frame)", "BM_BattlePicture", 1.0,
        kPictureGoalNs}},
      {},
      {{"Whole three-enemy battle: game time / real time", whole, "speed", kSpeedGoal, false},
       {"Peak memory, battles 2 to 10: highest / second's", whole, "peak_growth", kPeakGrowthGoal, true},
       {"Peak memory of the tenth battle, MB (report only)", whole, "peak_MB", 0.0, true},
       {"Heap in use after the tenth battle, MB (report only)", whole, "heap_MB", 0.0, true}});
}
