// What loading, unloading and tearing down a scene of 100,000 objects cost (50,000 roots with a child
// each, every object with a behaviour in the update lists). Goal: unloading (and tearing the player
// down) costs at most twice the load, so both stay linear in the objects. And clearing a list of
// 2,000 to 32,000 rows under one parent, row by row: the cost per row stays flat.

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "engine/Engine.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kRoots = 50000;

struct Ticker : MonoBehaviour {
  int ticks = 0;
  void Update() override { ++ticks; }
  void LateUpdate() override { --ticks; }
};

void BuildObjects() {
  for (int i = 0; i < kRoots; ++i) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Ticker>();
    GameObject::Create("child", root->transform())->AddComponent<Ticker>();
  }
}

const bool kScenes = [] {
  SceneManager::RegisterScene("Objects", BuildObjects);
  SceneManager::RegisterScene("Empty", [] {});
  return true;
}();

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// A player whose frame has put every object of the scene in the update lists.
void LoadAndStart(Player& player) {
  SceneManager::LoadScene("Objects");
  player.Frame();
}

void BM_LoadScene(benchmark::State& state) {
  for (auto _ : state) {
    Player player;
    const auto start = Clock::now();
    SceneManager::LoadScene("Objects");
    SceneManager::ProcessPendingLoads();
    state.SetIterationTime(Seconds(start));
  }
  state.counters["objects"] = 2 * kRoots;
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_UnloadScene(benchmark::State& state) {
  for (auto _ : state) {
    Player player;
    LoadAndStart(player);
    const auto start = Clock::now();
    SceneManager::LoadScene("Empty");
    SceneManager::ProcessPendingLoads();
    state.SetIterationTime(Seconds(start));
  }
}
BENCHMARK(BM_UnloadScene)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_TearDownPlayer(benchmark::State& state) {
  for (auto _ : state) {
    std::optional<Player> player(std::in_place);
    LoadAndStart(*player);
    const auto start = Clock::now();
    player.reset();
    state.SetIterationTime(Seconds(start));
  }
}
BENCHMARK(BM_TearDownPlayer)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_DeactivateRoots(benchmark::State& state) {
  for (auto _ : state) {
    Player player;
    LoadAndStart(player);
    const auto start = Clock::now();
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) root->SetActive(false);
    state.SetIterationTime(Seconds(start));
  }
}
BENCHMARK(BM_DeactivateRoots)->Unit(benchmark::kMillisecond)->UseManualTime();

// Times per row (manual time divided by the rows), so the ratio of two sizes is the growth per row.
void BM_ClearRows(benchmark::State& state) {
  const auto rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Player player;
    Transform* list = GameObject::Create("list")->transform();
    std::vector<GameObject*> made;
    made.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) made.push_back(GameObject::Create("row", list));
    const auto start = Clock::now();
    // First row first: the order that costs a sibling list the most.
    for (GameObject* row : made) Object::DestroyImmediate(row);
    state.SetIterationTime(Seconds(start) / rows);
  }
}
// A fixed count of iterations: the time per row is far below the time the library would fill.
BENCHMARK(BM_ClearRows)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Iterations(5)
    ->Unit(benchmark::kNanosecond)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  Debug::SetEcho(false);
  return bench_support::RunWithRatios(
      argc, argv,
      {{"unloading 100,000 objects / loading them", "BM_UnloadScene/manual_time", "BM_LoadScene/manual_time", 2.0,
        true},
       {"tearing the player down / loading the objects", "BM_TearDownPlayer/manual_time",
        "BM_LoadScene/manual_time", 2.0, true},
       {"deactivating 100,000 objects / loading them", "BM_DeactivateRoots/manual_time", "BM_LoadScene/manual_time",
        2.0, true},
       {"clearing 32,000 rows / 2,000 rows (time per row)", "BM_ClearRows/32000/iterations:5/manual_time",
        "BM_ClearRows/2000/iterations:5/manual_time", 1.5, true},
       {"clearing 8,000 rows / 2,000 rows (time per row)", "BM_ClearRows/8000/iterations:5/manual_time",
        "BM_ClearRows/2000/iterations:5/manual_time", 1.5, true}});
}
