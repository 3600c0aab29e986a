// tessivane: the headless player. Runs the client's first scene (or a named one) on the real clock
// until the client quits, or for a number of frames.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/render/Capture.h"
#include "engine/runtime/SceneDump.h"
#include "player/ServerOptions.h"
#include "sandbox/core/CoreEndpoints.h"
#include "content/start/StartScene.h"

int main(int argc, char** argv) {
  CLI::App app{"Tessivane headless player"};
  std::string scene;
  int frames = 0;
  uint32_t seed = 0;
  bool dump = false;
  bool deterministic = false;
  bool quiet = false;
  std::string capture;
  std::string installData;
  app.add_option("--scene", scene, "Scene to start with (default: the client's first scene)");
  app.add_option("--frames", frames, "Stop after this many frames (default: run until the client quits)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--seed", seed, "Seed of the random source");
  app.add_flag("--dump", dump, "Print the scene tree at the end of the run");
  app.add_flag("--deterministic", deterministic, "Fixed frame time instead of the real clock");
  app.add_flag("--quiet", quiet, "Do not echo the log to standard error");
  app.add_option("--capture", capture, "Write what the main camera sees at the end of the run to this PNG file");
  app.add_option("--data-path", installData, "The install's data folder (default: <executable>_Data beside it)");
  player::ServerOptions serverOptions;
  player::AddServerOptions(app, serverOptions);
  CLI11_PARSE(app, argc, argv);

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
  // The embedded server signs its fixture player in for the run; a real server needs its sign-in.
  if (server->embedded) content::SetStartSession(sandbox::IssueSession(*server->embedded, sandbox::kFixturePlayerId));
  engine::PlayerOptions options;
  options.deterministic = deterministic;
  options.seed = seed;
  options.resourcesFolder = content::ResourcesFolder();
  engine::Player player(options);
  if (scene.empty()) scene = content::FirstScene();
  if (!player.Boot(scene)) {
    std::fprintf(stderr, "tessivane: no scene named '%s'\n", scene.c_str());
    return 2;
  }
  int exitCode = player.Run(frames);
  if (dump) std::fputs(engine::DumpScenes().c_str(), stdout);
  if (!capture.empty() && !engine::CaptureMainCamera(capture)) exitCode = exitCode == 0 ? 1 : exitCode;
  return exitCode;
}
