#pragma once
// Scenario files: a short list of steps that drives the headless player through screens, one step at a
// time, in place of the built-in run. One step a line; '#' starts a comment; a word with spaces is
// written in double quotes ("\"" and "\\" inside). Objects are named by their path from a root object,
// "MenuCanvas/Settings"; "Card[2]" is the second active child of that name; a bare name finds the
// active object anywhere.
//
//   wait scene NAME [within LIMIT]     the active scene is NAME
//   wait object PATH [within LIMIT]    an active object at PATH
//   wait log TEXT [within LIMIT]       a log line containing TEXT (from the start of the run)
//   wait text PATH TEXT [within LIMIT] the label at PATH shows TEXT
//   wait frames N | wait seconds S     let the run go on
//   load SCENE                         open SCENE as the client does (behind the loading overlay)
//   click PATH                         the pointer on the object's centre, pressed and released
//   type PATH TEXT                     click the input field at PATH, then type TEXT
//   key KEY                            press and release a key (Return, Escape, Tab, Space, A ...)
//   send PATH MESSAGE                  call the object's components' method MESSAGE by name, as a
//                                      button wired in a scene does
//   choose FILE [within LIMIT]         pick FILE in the file dialog once one is open (a path outside
//                                      the dialog's filters fails the step)
//   cancel dialog [within LIMIT]       close the file dialog once one is open, choosing nothing
//   capture FILE                       the whole screen as a PNG file
//   expect text PATH TEXT              the label at PATH shows TEXT now
//   expect object PATH                 an active object at PATH now
//   expect log TEXT                    a log line so far contains TEXT
//
// A text may hold ${NAME}: the runner's variable NAME, filled in when the step runs (the player gives
// ACCOUNT and PASSWORD, the sign-in of the run). Messages quote a step as written, so a variable's
// value never reaches the log.
//
// LIMIT is "N frames" or "S seconds" of the player's unscaled time (so a deterministic run times out
// the same way every time); without one a wait gives up after 600 frames. After the last step the run
// ends; the first step that fails ends it with a message naming the step's line and exit code 3.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Result.h"

namespace engine {
class Player;
}

namespace player {

struct ScenarioStep {
  enum class Kind {
    WaitScene,
    WaitObject,
    WaitLog,
    WaitText,
    WaitFrames,
    WaitSeconds,
    Load,
    Click,
    Type,
    Key,
    Send,
    Choose,
    CancelDialog,
    Capture,
    ExpectText,
    ExpectObject,
    ExpectLog
  };
  Kind kind = Kind::WaitFrames;
  int line = 0;
  std::string source;  // the line as written, for messages
  std::string target;  // a scene, a path, a file or a text
  std::string value;   // the text to type or expect
  engine::KeyCode key = engine::KeyCode::None;
  // A wait's limit (or a plain wait's length): frames, or seconds when `seconds` is set.
  int frames = 600;
  float duration = 0;
  bool seconds = false;
};

struct Scenario {
  std::string name;  // the file, in messages
  std::vector<ScenarioStep> steps;
};

inline constexpr int kScenarioFailedExitCode = 3;

// Reads a scenario's text; the first malformed line is refused as "NAME:LINE: why".
engine::Result<Scenario> ParseScenario(std::string_view text, const std::string& name);
engine::Result<Scenario> LoadScenario(const std::string& path);

// Runs a scenario on a player, a step per frame at the end of each frame.
class ScenarioRunner {
 public:
  struct Options {
    // How `load` opens a scene (default: SceneManager::LoadScene).
    std::function<void(const std::string&)> loadScene;
    // The values of ${NAME} in the steps' texts.
    std::map<std::string, std::string, std::less<>> variables;
  };
  ScenarioRunner(Scenario scenario, Options options);
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  void Attach(engine::Player& player);

  bool finished() const { return finished_; }
  // Empty unless a step failed: "NAME:LINE: step: why".
  const std::string& failure() const { return failure_; }

 private:
  enum class Outcome { Pending, Passed, Failed };
  void Tick();
  Outcome Run(const ScenarioStep& step);
  Outcome Fail(const ScenarioStep& step, const std::string& why);
  // The text with its variables filled in; false (and `missing` named) when one has no value.
  bool Expand(const std::string& text, std::string& out, std::string& missing) const;
  bool TimedOut(const ScenarioStep& step) const;

  Scenario scenario_;
  Options options_;
  engine::LogCapture log_;
  std::size_t next_ = 0;
  int phase_ = 0;        // progress within the current step
  int startFrame_ = -1;  // the frame the current step began, -1 before it has
  float startTime_ = 0;
  bool finished_ = false;
  std::string failure_;
};

}  // namespace player
