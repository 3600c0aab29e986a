// tessivane: the headless player. Runs the client's first scene (or a named one) until the client
// quits, for a number of frames, or through the steps of scenario files. With neither a scene nor a
// scenario named it runs the default scenario shipped with the content. Every run ends with a summary
// line; the exit codes are in player/Scenario.h and the README.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/render/Capture.h"
#include "engine/runtime/SceneDump.h"
#include "player/Report.h"
#include "player/Scenario.h"
#include "player/SceneCaptures.h"
#include "player/ScreenChecks.h"
#include "player/ServerOptions.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/startup/ClientUpdater.h"

namespace {

namespace fs = std::filesystem;

constexpr double kEmbeddedRequestWaitSeconds = 120.0;
constexpr double kLoopbackRequestWaitSeconds = 10.0;
// `--scene NAME` alone: how long the scene runs (player time) before the run stops on its own.
constexpr double kSceneSettleSeconds = 5.0;

// The command line as given, before its values are checked.
struct Arguments {
  std::string scene;
  std::vector<std::string> scenarios;
  std::string frames;
  std::string seed;
  std::string logLevel = "info";
  bool dump = false;
  bool deterministic = false;
  bool quiet = false;
  std::string capture;
  std::string captureDir;
  std::string installData;
  std::string report;
  bool checkScreens = false;
  player::ServerOptions server;
};

int Refuse(const std::string& why) {
  std::fprintf(stderr, "tessivane: %s\n", why.c_str());
  return player::kExitBadStart;
}

int Usage(const std::string& why) { return Refuse(why + " (see --help)"); }

template <class T>
bool Whole(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && at == end;
}

// A folder the run writes into: made when missing, and written to once to be sure it takes files.
bool WritableFolder(const std::string& option, const std::string& folder, std::string& why) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder, error)) {
    why = option + " '" + folder + "' is not a folder that can be made" + (error ? ": " + error.message() : "");
    return false;
  }
  const fs::path probe = fs::path(folder) / ".tessivane-write-check";
  {
    std::ofstream out(probe);
    if (!out || !(out << "x") || !out.flush()) {
      why = option + " '" + folder + "' cannot be written to";
      return false;
    }
  }
  fs::remove(probe, error);
  return true;
}

// What one run (a scenario, or the run with none) did.
struct RunResult {
  int exitCode = 0;
  int frames = 0;
  int scenes = 0;
  double playerSeconds = 0;
  double wallSeconds = 0;
  std::optional<player::ScenarioOutcome> outcome;
};

struct Figures {
  std::vector<float> frameMs;  // every frame's wall time
  int scenes = 0, frames = 0, stepsPassed = 0, steps = 0, scenariosFailed = 0;
  double playerSeconds = 0, wallSeconds = 0;
};

std::string SummaryLine(const Figures& figures, std::size_t scenarios) {
  std::vector<float> sorted = figures.frameMs;
  std::sort(sorted.begin(), sorted.end());
  const double worst = sorted.empty() ? 0 : sorted.back();
  const double p99 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, (sorted.size() * 99) / 100)];
  char text[512];
  std::string scenarioPart;
  if (scenarios > 0) {
    const std::string failed = std::to_string(figures.scenariosFailed) + " failed";
    scenarioPart = scenarios == 1
                       ? std::string("1 scenario ") + (figures.scenariosFailed == 0 ? "passed" : "failed")
                       : std::to_string(scenarios) + " scenarios, " +
                             (figures.scenariosFailed == 0 ? std::string("all passed") : failed);
    scenarioPart += ", " + std::to_string(figures.stepsPassed) + " of " + std::to_string(figures.steps) +
                    " steps passed, ";
  }
  std::snprintf(text, sizeof text,
                "tessivane: %s%d %s visited, %d frames, %.1f s player time, %.1f s wall time; frame wall time "
                "worst %.1f ms, 99th percentile %.1f ms",
                scenarioPart.c_str(), figures.scenes, figures.scenes == 1 ? "scene" : "scenes", figures.frames,
                figures.playerSeconds, figures.wallSeconds, worst, p99);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Tessivane headless player"};
  Arguments args;
  app.add_option("--scene", args.scene,
                 "Scene to start with (default: the client's first scene). Alone, the scene runs " +
                     std::to_string(static_cast<int>(kSceneSettleSeconds)) +
                     " s of player time, then the run stops");
  app.add_option("--scenario", args.scenarios,
                 "Run the steps of this scenario file; give it again for more, each in a fresh client "
                 "(default, without --scene: the content's default run)");
  app.add_option("--frames", args.frames, "Stop after this many frames (0: no limit)");
  app.add_option("--seed", args.seed, "Seed of the random source (0 .. 4294967295)");
  app.add_option("--log-level", args.logLevel,
                 "The least weighty log lines shown: error, warning, info (the default) or debug");
  app.add_flag("--dump", args.dump, "Print the scene tree at the end of the run");
  app.add_flag("--deterministic", args.deterministic, "Fixed frame time instead of the real clock");
  app.add_flag("--quiet", args.quiet, "Show no log lines (a failure and the summary still print)");
  app.add_option("--capture", args.capture, "Write the whole screen at the end of the run to this PNG file");
  app.add_option("--capture-dir", args.captureDir,
                 "Write a PNG of the screen of every scene the run visits into this folder, as the run leaves "
                 "it; a failing scenario leaves its picture and scene tree here too");
  app.add_flag("--check-screens", args.checkScreens,
               "Run the screen check on every picture the run takes (captures, --capture-dir, --capture) and "
               "print what it finds; exit code 4 when it finds anything");
  app.add_option("--report", args.report, "Write a JUnit XML report of the scenarios to this file");
  app.add_option("--data-path", args.installData,
                 "The install's data folder, which must exist (default: <executable>_Data beside it)");
  player::AddServerOptions(app, args.server);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    return Usage(error.what());
  }

  // Every value is checked before anything starts.
  int frames = 0;
  uint32_t seed = 0;
  if (!args.frames.empty() && (!Whole(args.frames, frames) || frames < 0))
    return Usage("--frames wants a whole number of frames from 0 up, not '" + args.frames + "'");
  if (!args.seed.empty() && !Whole(args.seed, seed))
    return Usage("--seed wants a whole number from 0 to 4294967295, not '" + args.seed + "'");
  const std::vector<std::pair<const char*, engine::LogType>> levels = {{"error", engine::LogType::Error},
                                                                       {"warning", engine::LogType::Warning},
                                                                       {"info", engine::LogType::Log},
                                                                       {"debug", engine::LogType::Debug}};
  auto level = std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return args.logLevel == l.first; });
  if (level == levels.end())
    return Usage("--log-level is error, warning, info or debug, not '" + args.logLevel + "'");
  std::string why;
  std::error_code error;
  if (!args.installData.empty() && !fs::is_directory(args.installData, error))
    return Usage("--data-path '" + args.installData + "' is not a folder");
  if (!args.server.dataDir.empty() && !WritableFolder("--data-dir", args.server.dataDir, why)) return Usage(why);
  if (!args.captureDir.empty() && !WritableFolder("--capture-dir", args.captureDir, why)) return Usage(why);
  if (!args.report.empty()) {
    const fs::path folder = fs::path(args.report).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, error))
      return Usage("--report '" + args.report + "': its folder does not exist");
  }

  // A malformed scenario is refused before anything starts.
  const bool shippedRun = args.scenarios.empty() && args.scene.empty();
  if (shippedRun) args.scenarios.push_back(content::DefaultScenario());
  std::vector<player::Scenario> scenarios;
  for (const std::string& file : args.scenarios) {
    engine::Result<player::Scenario> loaded = player::LoadScenario(file);
    if (!loaded) return Refuse(loaded.error());
    scenarios.push_back(std::move(*loaded));
  }

  engine::Debug::SetEcho(!args.quiet);
  engine::Debug::SetEchoLevel(level->second);
  engine::Application::SetVersion(TESSIVANE_VERSION);
  // A restart after an update starts the program again the same way.
  engine::Application::SetCommandLineArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (!args.installData.empty()) engine::Application::SetDataPath(args.installData);
  // The embedded server (when no --server is given) lives as long as the run.
  std::optional<player::ServerConnection> server;
  {
    // Its refusal is a log error; a quiet run says it all the same.
    engine::LogCapture refusal;
    refusal.echo = true;
    server = player::ApplyServerOptions(args.server);
    if (!server) {
      if (args.quiet)
        for (const engine::LogEntry& entry : refusal.OfType(engine::LogType::Error)) Refuse(entry.message);
      return player::kExitBadStart;
    }
  }
  content::RegisterAll();
  content::SetServerBaseUrl(server->baseUrl);
  engine::PlayerOptions options;
  options.deterministic = args.deterministic;
  // Frames wait for the replies of a server on this machine (the embedded one, or one given on
  // loopback), so a deterministic run does not follow the machine's load.
  // The embedded server never stalls, so its replies are waited for as long as a loaded machine takes.
  if (args.deterministic && server->embedded)
    options.requestWaitSeconds = kEmbeddedRequestWaitSeconds;
  else if (args.deterministic && tessivane::startup::ClientUpdater::IsLoopbackAddress(server->baseUrl))
    options.requestWaitSeconds = kLoopbackRequestWaitSeconds;
  // Background work (an update's extraction) keeps to about real time on the deterministic clock.
  if (args.deterministic) options.jobWaitSeconds = options.frameSeconds;
  options.seed = seed;
  options.resourcesFolder = content::ResourcesFolder();
  const std::string firstScene = args.scene.empty() ? content::FirstScene() : args.scene;

  // Every `expect screen clean` applies the content's allow list, with or without --check-screens.
  player::ScreenChecks checks(content::ScreenAllowList());
  if (!checks.error().empty()) return Refuse(checks.error());
  Figures figures;
  std::vector<player::ScenarioOutcome> outcomes;
  int exitCode = player::kExitOk;
  int visits = 0;
  // One run per scenario, each in a fresh client; a run with no scenario is one run too.
  const std::size_t runs = std::max<std::size_t>(1, scenarios.size());
  for (std::size_t run = 0; run < runs; ++run) {
    const bool last = run + 1 == runs;
    engine::Player player(options);
    std::unique_ptr<player::ScenarioRunner> runner;
    if (!scenarios.empty()) {
      player::ScenarioRunner::Options runOptions;
      // As the client opens scenes: behind the loading overlay when one lives.
      runOptions.loadScene = [](const std::string& name) { tessivane::core::AppOverlay::LoadSceneOrDirect(name); };
      // The run's sign-in, typed into the sign-in screen by the default scenario.
      runOptions.variables = {{"ACCOUNT", server->accountName}, {"PASSWORD", server->accountPassword}};
      // A failure's picture and tree: into the capture folder, else beside the scenario (the shipped
      // one's folder is the source tree's, so the current folder for that).
      const fs::path file = args.scenarios[run];
      runOptions.failureFolder = !args.captureDir.empty()     ? fs::path(args.captureDir)
                                 : shippedRun                 ? fs::path(".")
                                 : file.parent_path().empty() ? fs::path(".")
                                                              : file.parent_path();
      runOptions.failureStem = file.stem().string();
      runOptions.checkScreen = [&checks] {
        std::vector<std::string> lines;
        for (const engine::ScreenFinding& f : checks.CheckNow()) lines.push_back(f.ToString());
        return lines;
      };
      if (args.checkScreens)
        runOptions.captured = [&checks](const std::string& picture) { checks.Report(picture, checks.CheckNow()); };
      runner = std::make_unique<player::ScenarioRunner>(std::move(scenarios[run]), std::move(runOptions));
      runner->Attach(player);
    }
    std::unique_ptr<player::SceneCaptures> captures;
    if (!args.captureDir.empty()) {
      captures = std::make_unique<player::SceneCaptures>(args.captureDir, visits);
      if (!captures->Attach(player)) return player::kExitOutputFailed;
      if (args.checkScreens)
        captures->CheckPictures([&checks](const std::vector<engine::Color32>& pixels, int width,
                                          int height) { return checks.Check(pixels, width, height); },
                                [&checks](const std::string& picture,
                                          const std::vector<engine::ScreenFinding>& findings) {
                                  checks.Report(picture, findings);
                                });
    }
    RunResult result;
    engine::SceneManager::sceneLoaded().Add([&result](engine::Scene*, engine::LoadSceneMode) { ++result.scenes; });
    if (!player.Boot(firstScene)) return Refuse("no scene named '" + firstScene + "'");

    const auto started = std::chrono::steady_clock::now();
    // `--scene` alone stops once the scene has had its time to settle.
    const bool settleOnly = !runner && frames == 0 && !args.scene.empty();
    while (!player.hasQuit() && (frames == 0 || result.frames < frames)) {
      if (settleOnly && engine::Time::unscaledTime() >= kSceneSettleSeconds) break;
      const auto before = std::chrono::steady_clock::now();
      player.Frame();
      figures.frameMs.push_back(
          std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - before).count());
      ++result.frames;
    }
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result.playerSeconds = engine::Time::unscaledTime();
    result.exitCode = player.hasQuit() ? player.exitCode() : player::kExitOk;

    if (runner) {
      if (!runner->finished()) {
        runner->RunEnded();
        if (result.exitCode == player::kExitOk) result.exitCode = player::kScenarioFailedExitCode;
      }
      player::ScenarioOutcome outcome;
      outcome.file = args.scenarios[run];
      outcome.failure = runner->failure();
      outcome.passed = runner->failure().empty();
      if (!outcome.passed) {
        std::fprintf(stderr, "tessivane: scenario failed: %s\n", outcome.failure.c_str());
        ++figures.scenariosFailed;
      }
      outcome.steps = runner->records();
      outcome.picture = runner->failurePicture();
      outcome.wallSeconds = result.wallSeconds;
      outcome.playerSeconds = result.playerSeconds;
      outcome.frames = result.frames;
      figures.stepsPassed += runner->stepsPassed();
      figures.steps += static_cast<int>(runner->records().size());
      outcomes.push_back(std::move(outcome));
    }
    if (last && args.dump) std::fputs(engine::DumpScenes().c_str(), stdout);
    if (captures) {
      captures->Finish();
      visits = captures->visits();
      if (!captures->ok() && result.exitCode == player::kExitOk) result.exitCode = player::kExitOutputFailed;
    }
    if (last && !args.capture.empty()) {
      if (!engine::CaptureScreen(args.capture)) {
        if (result.exitCode == player::kExitOk) result.exitCode = player::kExitOutputFailed;
      } else if (args.checkScreens) {
        checks.Report(args.capture, checks.CheckNow());
      }
    }
    figures.scenes += result.scenes;
    figures.frames += result.frames;
    figures.playerSeconds += result.playerSeconds;
    figures.wallSeconds += result.wallSeconds;
    // The first failure's code is the run's; later scenarios still run and are reported.
    if (exitCode == player::kExitOk) exitCode = result.exitCode;
  }

  if (!args.report.empty() && !player::WriteReport(args.report, outcomes) && exitCode == player::kExitOk)
    exitCode = player::kExitOutputFailed;
  std::fprintf(stderr, "%s\n", SummaryLine(figures, outcomes.size()).c_str());
  if (args.checkScreens) {
    std::fprintf(stderr, "tessivane: screen check: %d found on %d pictures\n", checks.found(), checks.pictures());
    // A run that failed otherwise keeps its own code.
    if (checks.found() > 0 && exitCode == player::kExitOk) exitCode = player::kExitScreenFindings;
  }
  return exitCode;
}
