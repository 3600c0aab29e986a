#pragma once
// Player: owns the engine's world (scenes, objects, coroutines, resources) and runs frames in fixed
// phases:
//   1. pending scene activation
//   2. Start of components enabled since the last frame
//   3. input and event system (Input hooks)
//   4. Update
//   5. web requests, then coroutines waiting for a frame, for time or for a predicate; Invoke timers;
//      then animators (BeforeLateUpdate hooks)
//   6. LateUpdate
//   7. automatic rich-text rebuilds (AfterLateUpdate hooks)
//   8. end-of-frame waits (EndOfFrame hooks first)
//   9. deferred destroys, then the quit check
// One player exists at a time; tests make a fresh one each, on the deterministic clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/runtime/Clock.h"

namespace engine {

class Component;

namespace detail {
struct World;
}

struct PlayerOptions {
  bool deterministic = true;
  double frameSeconds = 1.0 / 60.0;  // the deterministic clock's step
  uint32_t seed = 0;                 // for Random
  std::string resourcesFolder;       // a folder of JSON asset files ("" for none)
  // On the deterministic clock: how long frames may wait, in all, for each web request in flight to
  // complete, so a run against a local server does not follow the machine's load (0: never wait). A
  // request that takes longer (a server that stalls) is then left to its time-outs.
  double requestWaitSeconds = 0;
  // On the deterministic clock: how long a frame may wait for a background job to end, so the clock
  // does not race ahead of the work while one runs (0: never waits).
  double jobWaitSeconds = 0;
};

enum class FramePhase { Input, BeforeCoroutines, AfterLateUpdate, EndOfFrame, AfterFrame, BeforeLateUpdate };

class Player {
 public:
  explicit Player(PlayerOptions options = {});
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // The live player, or nullptr.
  static Player* Current() noexcept { return current_; }

  // Loads a scene by name now (for starting a run; scripts use SceneManager).
  bool Boot(const std::string& sceneName);
  void Frame();
  void RunFrames(int frames);
  // Runs frames until `done` is true (checked after each frame) or `maxFrames` have run.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000);
  // Runs frames until `seconds` of unscaled time have passed.
  void RunSeconds(double seconds);
  // Runs on the real clock until the application quits, or for `maxFrames` when positive.
  int Run(int maxFrames = 0);

  bool hasQuit() const noexcept { return hasQuit_; }
  int exitCode() const noexcept { return exitCode_; }
  Clock& clock() noexcept { return *clock_; }
  // The deterministic clock, or nullptr on the real one.
  DeterministicClock* deterministicClock() noexcept;

  // Modules hook into the frame (the net pump, the event system, the label rebuilds).
  using HookId = uint64_t;
  HookId AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(HookId id);
  // Called once when the player shuts down, before the world is torn down.
  void AddShutdownHook(std::function<void()> hook);

  // Run for every new player, after its world exists (modules set up their per-player state here).
  using InitHook = std::function<void(Player&, const PlayerOptions&)>;
  static void AddInitHook(InitHook hook);

  // Application::Quit asks the run to end after this frame: the wants-to-quit handlers may refuse;
  // otherwise every active component gets OnApplicationQuit, the preferences are saved, `quitting`
  // is raised and the player stops.
  std::vector<std::function<bool()>> wantsToQuit;
  // Ends the run after this frame without asking the wants-to-quit handlers or sending the quit
  // messages: what ending the process does to a run, without ending the process that hosts it.
  void ForceQuit(int exitCode = 0) {
    exitCode_ = exitCode;
    hasQuit_ = true;
  }
  Event<> quitting;

  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);

  detail::World& world() noexcept { return *world_; }

 private:
  void RunHooks(FramePhase phase);
  void QuitCheck();
  void Broadcast(const std::function<void(Component*)>& message);
  static std::vector<InitHook>& InitHooks();

  static inline Player* current_ = nullptr;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<detail::World> world_;
  struct Hook {
    HookId id;
    FramePhase phase;
    std::function<void()> run;
  };
  std::vector<Hook> hooks_;
  std::vector<std::function<void()>> shutdownHooks_;
  HookId lastHook_ = 0;
  bool hasQuit_ = false;
  int exitCode_ = 0;
};

}  // namespace engine
