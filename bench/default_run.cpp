// The default run of the headless player: the updater and the services against the embedded server,
// then the content's default scenario with whatever it visits (the sign-in, the menu and its settings
// panel, the customisation screen, a battle), on the deterministic clock with each frame waiting for
// the server's replies as `--deterministic` does. A frame's cost is the main thread's processor time,
// so the time spent waiting for the server (on its own threads) and a loaded machine's other work do
// not count. Each repetition reports the median of its runs' worst frames. Goals: no frame over 5 ms, and the
// whole run (about 65 s of player time) at least 300 times faster than real time, in wall time.

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "player/Scenario.h"
#include "sandbox/GameServer.h"
#include "sandbox/account/AccountEndpoints.h"
#include "tessivane/core/interface/AppOverlay.h"

namespace {

using namespace engine;

double ThreadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_DefaultRun(benchmark::State& state) {
  content::RegisterAll();
  const std::filesystem::path dataRoot = std::filesystem::temp_directory_path() /
                                         ("tessivane-bench-default-run-" + std::to_string(::getpid()));
  std::vector<double> runWorstMs;  // each run's worst frame
  std::vector<double> speedups;    // each run's player time / its wall time
  double worstWallMs = 0;
  int worstFrame = 0;
  long frames = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(dataRoot);
    Application::SetDataRoot(dataRoot);
    auto server = sandbox::StartGameServer();
    if (!server) {
      state.SkipWithError("the embedded server cannot start");
      return;
    }
    content::SetServerBaseUrl(server->BaseUrl());
    const sandbox::DemoAccount account = sandbox::LoadDemoAccount();
    PlayerOptions options;
    options.resourcesFolder = content::ResourcesFolder();
    options.requestWaitSeconds = 10;
    const auto start = std::chrono::steady_clock::now();
    double worstMs = 0;
    double playerSeconds = 0;
    engine::Result<player::Scenario> scenario = player::LoadScenario(content::DefaultScenario());
    if (!scenario) {
      state.SkipWithError(scenario.error().c_str());
      return;
    }
    {
      Player client(options);
      player::ScenarioRunner::Options runOptions;
      runOptions.loadScene = [](const std::string& name) { tessivane::core::AppOverlay::LoadSceneOrDirect(name); };
      runOptions.variables = {{"ACCOUNT", account.name}, {"PASSWORD", account.password}};
      player::ScenarioRunner runner(std::move(*scenario), std::move(runOptions));
      runner.Attach(client);
      client.Boot(content::FirstScene());
      while (!client.hasQuit() && Time::frameCount() < 100000) {
        const double before = ThreadMs();
        const auto wallBefore = std::chrono::steady_clock::now();
        client.Frame();
        const double ms = ThreadMs() - before;
        if (ms > worstMs) {
          worstMs = ms;
          worstFrame = Time::frameCount();
        }
        worstWallMs = std::max(
            worstWallMs,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallBefore).count());
        ++frames;
      }
      if (!runner.finished() || !runner.failure().empty()) {
        state.SkipWithError(("the default run did not finish: " + runner.failure()).c_str());
        return;
      }
      playerSeconds = Time::realtimeAsDouble();
    }
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    speedups.push_back(playerSeconds / wallSeconds);
    state.SetIterationTime(wallSeconds);
    runWorstMs.push_back(worstMs);
  }
  Application::SetDataRoot({});
  std::filesystem::remove_all(dataRoot);
  state.counters["worst_frame_ms"] = bench_support::Spread::Of(runWorstMs).median;
  state.counters["worst_frame_at"] = worstFrame;
  state.counters["worst_frame_wall_ms"] = worstWallMs;
  state.counters["times_real_time"] = bench_support::Spread::Of(speedups).median;
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DefaultRun)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  Debug::SetEcho(false);
  return bench_support::RunWithRatios(argc, argv, {}, {},
                                      {{"worst frame of the default run (main thread)", "BM_DefaultRun/manual_time",
                                        "worst_frame_ms", 5.0}},
                                      {{"player time / wall time of the default run", "BM_DefaultRun/manual_time",
                                        "times_real_time", 300.0, false}});
}
