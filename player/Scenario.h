#pragma once
// Scenario files: a short list of steps that drives the headless player through screens, one step at a
// time, in place of the built-in run. One step a line; '#' starts a comment; a word with spaces is
// written in double quotes ("\"" and "\\" inside). Objects are named by their path, "MenuCanvas/Settings";
// "Card[2]" is the second active child of that name. A path is looked up from the scenes' root objects
// first, then under any object: "SignInPanel/NameInput" finds the field wherever its panel is, and a
// path that then matches two objects fails the step with both named.
//
//   wait scene NAME [within LIMIT]        the active scene is NAME
//   wait object PATH [within LIMIT]       an active object at PATH
//   wait gone PATH [within LIMIT]         no active object at PATH any more
//   wait interactable PATH [within LIMIT] the control at PATH (or above it) takes clicks
//   wait log TEXT [within LIMIT]          a log line containing TEXT, written since the step before this
//                                         one began: what a click just caused, never an older line
//   wait text PATH TEXT [within LIMIT]    the label at PATH shows TEXT
//   wait frames N | wait seconds S        let the run go on
//   load SCENE                            open SCENE as the client does (behind the loading overlay)
//   click PATH                            the pointer on the object's centre, pressed and released; fails
//                                         when what the pointer hits there is not the object (it names
//                                         what took the click) or the control is not interactable
//   click text CAPTION                    the same on the label that shows CAPTION
//   point PATH                            the pointer on the object's centre, nothing pressed (what
//                                         shows on hovering, a tooltip)
//   type PATH TEXT                        click the input field at PATH, then type TEXT
//   key KEY                               press and release a key (Return, Escape, Tab, Space, A ...)
//   send PATH MESSAGE                     call the object's components' method MESSAGE by name, as a
//                                         button wired in a scene does
//   choose FILE [within LIMIT]            pick FILE in the file dialog once one is open (a path outside
//                                         the dialog's filters fails the step)
//   cancel dialog [within LIMIT]          close the file dialog once one is open, choosing nothing
//   capture FILE                          the whole screen as a PNG file
//   note TEXT                             write TEXT to the log, as a line of the run's story
//   expect text PATH TEXT                 the label at PATH shows TEXT now
//   expect object PATH                    an active object at PATH now
//   expect no object PATH                 no active object at PATH now
//   expect log TEXT                       a log line so far contains TEXT
//   expect screen clean                   the screen check finds nothing on the screen now, less what
//                                         the content's allow list says is meant; else the step fails
//                                         with the findings
//   repeat                                the steps up to the matching `until` run again and again ...
//   until CONDITION [within LIMIT]        ... until CONDITION holds (scene NAME, object PATH, gone PATH,
//                                         interactable PATH, log TEXT or text PATH TEXT, as for `wait`).
//                                         The condition is looked at before each step of the block, so
//                                         the block ends as soon as it holds; the limit is the block's.
//
// A text may hold ${NAME}: the runner's variable NAME, filled in when the step runs (the player gives
// ACCOUNT and PASSWORD, the sign-in of the run). Messages quote a step as written, so a variable's
// value never reaches the log; a note is logged as written too.
//
// LIMIT is "N frames" or "S seconds" of the player's unscaled time (so a deterministic run times out
// the same way every time); without one a wait (or a block) gives up after 600 frames. After the last
// step the run ends; the first step that fails ends it with exit code 3 and a message naming the
// step's line, the scene, what the step saw last and the last error on screen and in the log.

#include <filesystem>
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
    WaitGone,
    WaitInteractable,
    WaitLog,
    WaitText,
    WaitFrames,
    WaitSeconds,
    Load,
    Click,
    Point,
    Type,
    Key,
    Send,
    Choose,
    CancelDialog,
    Capture,
    Note,
    ExpectText,
    ExpectObject,
    ExpectNoObject,
    ExpectLog,
    ExpectScreenClean,
    Repeat,
    Until
  };
  Kind kind = Kind::WaitFrames;
  // An `until`'s condition: one of the wait kinds that wait for something.
  Kind condition = Kind::WaitScene;
  int line = 0;
  std::string source;      // the line as written, for messages
  std::string target;      // a scene, a path, a caption, a file or a text
  std::string value;       // the text to type or expect
  bool byCaption = false;  // `click text CAPTION`
  engine::KeyCode key = engine::KeyCode::None;
  // A wait's limit (or a plain wait's length): frames, or seconds when `seconds` is set.
  int frames = 600;
  float duration = 0;
  bool seconds = false;
  // A `repeat`'s `until` and the other way round.
  std::size_t partner = 0;
};

struct Scenario {
  std::string name;  // the file, in messages
  std::vector<ScenarioStep> steps;
};

// The player's exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitOutputFailed = 1;  // a picture or the report could not be written
inline constexpr int kExitBadStart = 2;      // a bad option, folder, scenario file or scene name
inline constexpr int kScenarioFailedExitCode = 3;
inline constexpr int kExitScreenFindings = 4;  // --check-screens found something on a picture

// Reads a scenario's text; the first malformed line is refused as "NAME:LINE: why". A file with no
// step at all is refused too: it would pass without checking anything.
engine::Result<Scenario> ParseScenario(std::string_view text, const std::string& name);
engine::Result<Scenario> LoadScenario(const std::string& path);

// What one step of a run took, for the report.
struct StepRecord {
  int line = 0;
  std::string source;
  enum class State { NotRun, Passed, Failed } state = State::NotRun;
  int runs = 0;        // more than one inside a repeated block
  double seconds = 0;  // player time, all runs together
  double wallSeconds = 0;
};

// Runs a scenario on a player, a step per frame at the end of each frame.
class ScenarioRunner {
 public:
  struct Options {
    // How `load` opens a scene (default: SceneManager::LoadScene).
    std::function<void(const std::string&)> loadScene;
    // The values of ${NAME} in the steps' texts.
    std::map<std::string, std::string, std::less<>> variables;
    // Where a failure leaves a picture of the screen and the scene tree ("" for nowhere): as
    // FOLDER/STEM.failure.png and FOLDER/STEM.failure.txt.
    std::filesystem::path failureFolder;
    std::string failureStem = "scenario";
    // Whether the runner quits the application when it ends (its own tests may not).
    bool quitAtEnd = true;
    // The screen check's findings on the screen now, a line each (default: the check with no allow
    // list), for `expect screen clean`.
    std::function<std::vector<std::string>()> checkScreen;
    // Called with the file after a capture step wrote its picture.
    std::function<void(const std::string& file)> captured;
  };
  ScenarioRunner(Scenario scenario, Options options);
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  void Attach(engine::Player& player);
  // For a run that stopped (its frame limit, the client's own quit) with steps still to go: the step
  // it was on fails, with what the run saw.
  void RunEnded();

  bool finished() const { return finished_; }
  // Empty unless a step failed: "NAME:LINE: step: why", then lines that say what the run saw.
  const std::string& failure() const { return failure_; }
  // The picture and the tree a failure left ("" when none was written).
  const std::string& failurePicture() const { return failurePicture_; }
  const std::string& failureTree() const { return failureTree_; }
  const Scenario& scenario() const { return scenario_; }
  const std::vector<StepRecord>& records() const { return records_; }
  int stepsPassed() const;

 private:
  enum class Outcome { Pending, Passed, Failed };
  struct Block {
    std::size_t repeat;  // the index of the `repeat` step
    int startFrame;
    float startTime;
    std::size_t logMark;
  };
  void Tick();
  Outcome Run(const ScenarioStep& step);
  // Whether a condition (a waiting kind with its target and value) holds now; `why`, when given, says
  // what it saw instead.
  bool Holds(ScenarioStep::Kind kind, const ScenarioStep& step, std::size_t logMark, std::string* why);
  Outcome Fail(const ScenarioStep& step, const std::string& why);
  void Finish(bool failed);
  void LeaveFailureTraces();
  // The text with its variables filled in; false (and `missing` named) when one has no value.
  bool Expand(const std::string& text, std::string& out, std::string& missing) const;
  bool TimedOut(const ScenarioStep& step, int startFrame, float startTime) const;
  void BeginStep();
  void EndStep(StepRecord::State state);

  Scenario scenario_;
  Options options_;
  engine::LogCapture log_;
  std::vector<StepRecord> records_;
  std::vector<Block> blocks_;
  std::size_t next_ = 0;
  int phase_ = 0;        // progress within the current step
  int startFrame_ = -1;  // the frame the current step began, -1 before it has
  float startTime_ = 0;
  double startWall_ = 0;
  std::size_t logMark_ = 0;       // the log entries there were when the step before this one began
  std::size_t stepLogStart_ = 0;  // ... and when this one began
  bool finished_ = false;
  std::string failure_;
  std::string failurePicture_;
  std::string failureTree_;
  static constexpr int kMessageLookFrames = 10;
  std::string lastOnScreen_;  // the last status or error text seen on screen, with its frame
};

}  // namespace player
