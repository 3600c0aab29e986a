// tessivane: the headless player. Runs the client's first scene (or a named one) on the real clock
// until the client quits, or for a number of frames. With neither a scene nor a scenario named it runs
// the default scenario shipped with the content.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/render/Capture.h"
#include "engine/runtime/SceneDump.h"
#include "player/Scenario.h"
#include "player/SceneCaptures.h"
#include "player/ServerOptions.h"
#include "tessivane/core/interface/AppOverlay.h"

namespace {
constexpr double kDeterministicRequestWaitSeconds = 10.0;
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Tessivane headless player"};
  std::string scene;
  std::string scenarioFile;
  int frames = 0;
  uint32_t seed = 0;
  bool dump = false;
  bool deterministic = false;
  bool quiet = false;
  std::string capture;
  std::string installData;
  std::string captureDir;
  app.add_option("--scene", scene, "Scene to start with (default: the client's first scene)");
  app.add_option("--scenario", scenarioFile,
                 "Run the steps of this scenario file (default, without --scene: the content's default run)");
  app.add_option("--frames", frames, "Stop after this many frames (default: run until the client quits)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--seed", seed, "Seed of the random source");
  app.add_flag("--dump", dump, "Print the scene tree at the end of the run");
  app.add_flag("--deterministic", deterministic, "Fixed frame time instead of the real clock");
  app.add_flag("--quiet", quiet, "Do not echo the log to standard error");
  app.add_option("--capture", capture, "Write the whole screen at the end of the run to this PNG file");
  app.add_option(
      "--capture-dir", captureDir,
      "Write a PNG of the screen of every scene the run visits into this folder, as it leaves the scene");
  app.add_option("--data-path", installData, "The install's data folder (default: <executable>_Data beside it)");
  player::ServerOptions serverOptions;
  player::AddServerOptions(app, serverOptions);
  CLI11_PARSE(app, argc, argv);

  // A malformed scenario is refused before anything starts.
  std::optional<player::Scenario> scenario;
  if (scenarioFile.empty() && scene.empty()) scenarioFile = content::DefaultScenario();
  if (!scenarioFile.empty()) {
    engine::Result<player::Scenario> loaded = player::LoadScenario(scenarioFile);
    if (!loaded) {
      std::fprintf(stderr, "tessivane: %s\n", loaded.error().c_str());
      return 2;
    }
    scenario = std::move(*loaded);
  }

  engine::Debug::SetEcho(!quiet);
  engine::Application::SetVersion(TESSIVANE_VERSION);
  // A restart after an update starts the program again the same way.
  engine::Application::SetCommandLineArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (!installData.empty()) engine::Application::SetDataPath(installData);
  // The embedded server (when no --server is given) lives as long as the run.
  std::optional<player::ServerConnection> server = player::ApplyServerOptions(serverOptions);
  if (!server) return 2;
  content::RegisterAll();
  content::SetServerBaseUrl(server->baseUrl);
  engine::PlayerOptions options;
  options.deterministic = deterministic;
  // Replies of the embedded server arrive at the first poll after they were asked for, whatever the load.
  if (deterministic && server->embedded) options.requestWaitSeconds = kDeterministicRequestWaitSeconds;
  options.seed = seed;
  options.resourcesFolder = content::ResourcesFolder();
  engine::Player player(options);

  std::unique_ptr<player::ScenarioRunner> runner;
  if (scenario) {
    player::ScenarioRunner::Options runOptions;
    // As the client opens scenes: behind the loading overlay when one lives.
    runOptions.loadScene = [](const std::string& name) { tessivane::core::AppOverlay::LoadSceneOrDirect(name); };
    // The run's sign-in, typed into the sign-in screen by the default scenario.
    runOptions.variables = {{"ACCOUNT", server->accountName}, {"PASSWORD", server->accountPassword}};
    runner = std::make_unique<player::ScenarioRunner>(std::move(*scenario), std::move(runOptions));
    runner->Attach(player);
  }
  std::unique_ptr<player::SceneCaptures> captures;
  if (!captureDir.empty()) {
    captures = std::make_unique<player::SceneCaptures>(captureDir);
    if (!captures->Attach(player)) return 2;
  }

  if (scene.empty()) scene = content::FirstScene();
  if (!player.Boot(scene)) {
    std::fprintf(stderr, "tessivane: no scene named '%s'\n", scene.c_str());
    return 2;
  }
  int exitCode = player.Run(frames);
  if (runner && !runner->finished()) {
    std::fprintf(stderr, "tessivane: the run ended before the scenario did\n");
    if (exitCode == 0) exitCode = player::kScenarioFailedExitCode;
  }
  if (dump) std::fputs(engine::DumpScenes().c_str(), stdout);
  if (captures) {
    captures->Finish();
    if (!captures->ok() && exitCode == 0) exitCode = 1;
  }
  if (!capture.empty() && !engine::CaptureScreen(capture)) exitCode = exitCode == 0 ? 1 : exitCode;
  return exitCode;
}
