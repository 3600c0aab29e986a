/*
 * Builds a world, runs it frame by frame and takes it down again. The constructor resets the
 * engine-wide state and then runs the init hooks; Frame advances time and calls each phase in a
 * fixed order, ending with the quit check. Once `hasQuit_` is set, Frame does nothing and the
 * loops built on it stop. Exceptions from frame hooks, shutdown hooks, quit handlers and broadcast
 * messages are logged, so one failure does not keep the rest from running.
 */
#include "engine/runtime/Player.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

Player::Player(PlayerOptions options) {
  if (current_ != nullptr) throw std::logic_error("only one engine player may run at a time");
  if (options.deterministic) {
    clock_ = std::make_unique<DeterministicClock>(options.frameSeconds);
  } else {
    clock_ = std::make_unique<RealClock>();
  }
  world_ = std::make_unique<detail::World>();
  // Scene 0 survives scene loads; the untitled scene holds what is made before the first load.
  world_->scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
  world_->scenes.push_back(std::make_unique<Scene>("Untitled"));
  world_->scenes.back()->isLoaded = true;
  world_->activeScene = world_->scenes.back().get();
  // Time, the frame number, the random state and the quit request live outside the player, so what
  // an earlier run left is reset here.
  Time::state_ = Time::State{};
  Debug::SetFrame(0);
  Random::InitState(static_cast<int>(options.seed));
  Application::ClearQuitRequest();
  // Set before the init hooks run, because CurrentWorld() finds the world through it.
  current_ = this;
  PlayerPrefs::SetSaveInBackground(true);
  for (auto& init : InitHooks()) init(*this, options);
}

// `current_` stays set until the end, since the OnDisable and OnDestroy sent from here still look
// up the world through it.
Player::~Player() {
  for (auto& hook : shutdownHooks_) {
    // An exception leaving a destructor would end the process.
    try {
      hook();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
  detail::World& world = *world_;
  world.tearingDown = true;
  detail::Scheduler::StopAll();
  // Objects go as in a final scene unload: OnDisable and OnDestroy run for each.
  for (auto it = world.scenes.rbegin(); it != world.scenes.rend(); ++it) {
    auto roots = (*it)->GetRootGameObjects();
    for (GameObject* root : roots)
      if (IsAlive(root)) Object::DestroyImmediate(root);
  }
  // Again, for coroutines started by the messages just sent.
  detail::Scheduler::StopAll();
  // What the run saved lands before the player is gone, however the run ended.
  PlayerPrefs::SetSaveInBackground(false);
  world.looseObjects.clear();
  world.modules.clear();
  world_.reset();
  Time::state_ = Time::State{};
  current_ = nullptr;
}

// A local static is built on first use, so a hook can be added even during static initialization.
std::vector<Player::InitHook>& Player::InitHooks() {
  static std::vector<InitHook> hooks;
  return hooks;
}

void Player::AddInitHook(InitHook hook) { InitHooks().push_back(std::move(hook)); }

DeterministicClock* Player::deterministicClock() noexcept {
  return dynamic_cast<DeterministicClock*>(clock_.get());
}

// Ids count up from 1 and are not reused, so 0 never names a hook.
Player::HookId Player::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  hooks_.push_back({++lastHook_, phase, std::move(hook)});
  return lastHook_;
}

void Player::RemoveFrameHook(HookId id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
               hooks_.end());
}

void Player::AddShutdownHook(std::function<void()> hook) { shutdownHooks_.push_back(std::move(hook)); }

// Hooks of a phase run in the order they were added. One removed by an earlier hook is skipped,
// and one added meanwhile waits until the phase next runs.
void Player::RunHooks(FramePhase phase) {
  // Hooks may add or remove hooks.
  std::vector<HookId> ids;
  for (const Hook& h : hooks_)
    if (h.phase == phase) ids.push_back(h.id);
  for (HookId id : ids) {
    auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
    if (it == hooks_.end()) continue;
    // A copy, because a hook that removes itself or adds another would otherwise destroy or move
    // the function being run.
    auto run = it->run;
    try {
      run();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

bool Player::Boot(const std::string& sceneName) {
  if (!SceneManager::HasScene(sceneName)) {
    Debug::LogError("Scene '" + sceneName + "' is not registered.");
    return false;
  }
  SceneManager::LoadScene(sceneName);
  SceneManager::ProcessPendingLoads();
  return true;
}

void Player::Frame() {
  if (hasQuit_) return;
  Time::State& t = Time::state_;
  const double raw = clock_->NextFrame(Application::targetFrameRate);
  // Time beyond the cap is dropped from both running totals, while `realtime` follows the clock.
  // With a cap of 0.1 and a time scale of 0.5, a raw step of 0.5 gives 0.1 unscaled and 0.05
  // scaled.
  t.unscaledDeltaTime = std::min(raw, t.maximumDeltaTime);
  t.deltaTime = t.unscaledDeltaTime * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += t.unscaledDeltaTime;
  t.realtime = clock_->Now();
  ++t.frameCount;
  Debug::SetFrame(t.frameCount);

  detail::World& world = *world_;
  SceneManager::ProcessPendingLoads();
  // Before Update, so a component gets its Start and its first Update in the same frame.
  detail::Lifecycle::RunStarts();
  RunHooks(FramePhase::Input);
  world.updates.Dispatch<&Component::Update>();
  RunHooks(FramePhase::BeforeCoroutines);
  detail::Scheduler::ResumeWaiting();
  detail::Scheduler::RunInvokes();
  RunHooks(FramePhase::BeforeLateUpdate);
  world.lateUpdates.Dispatch<&Component::LateUpdate>();
  RunHooks(FramePhase::AfterLateUpdate);
  RunHooks(FramePhase::EndOfFrame);
  detail::Scheduler::ResumeEndOfFrame();
  // Objects destroyed during the frame last until here; delayed ones not yet due stay queued.
  detail::Lifecycle::ProcessDestroys(false);
  PlayerPrefs::StartRequestedSave();
  RunHooks(FramePhase::AfterFrame);
  QuitCheck();
}

void Player::RunFrames(int frames) {
  for (int i = 0; i < frames && !hasQuit_; ++i) Frame();
}

bool Player::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames && !hasQuit_; ++i) {
    Frame();
    if (done()) return true;
  }
  // Also answers when no frame ran. With `maxFrames` 3 and a condition that stays false, `done` is
  // called four times.
  return done();
}

void Player::RunSeconds(double seconds) {
  // The small allowance absorbs rounding: sixty steps of 1/60 may add up to just under 1, which
  // would cost an extra frame. Unscaled time keeps a time scale of 0 from stalling the loop.
  const double end = Time::state_.unscaledTime + seconds - 1e-9;
  while (Time::state_.unscaledTime < end && !hasQuit_) Frame();
}

int Player::Run(int maxFrames) {
  for (int frame = 0; !hasQuit_ && (maxFrames <= 0 || frame < maxFrames); ++frame) Frame();
  return exitCode_;
}

// Every handler is asked, even after one refuses, and one that throws counts as agreeing. A
// refusal drops the request, so quitting has to be asked for again.
void Player::QuitCheck() {
  if (!Application::IsQuitRequested()) return;
  const int code = Application::QuitExitCode();
  Application::ClearQuitRequest();
  bool allowed = true;
  for (const auto& ask : wantsToQuit) {
    try {
      if (!ask()) allowed = false;
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
  if (!allowed) return;
  Broadcast([](Component* c) { c->OnApplicationQuit(); });
  // Saved after the broadcast, so preferences set in OnApplicationQuit are included.
  PlayerPrefs::SaveIfChanged();
  PlayerPrefs::Flush();
  quitting.Invoke();
  exitCode_ = code;
  hasQuit_ = true;
}

void Player::SendApplicationPause(bool paused) {
  Broadcast([paused](Component* c) { c->OnApplicationPause(paused); });
}
void Player::SendApplicationFocus(bool focused) {
  Broadcast([focused](Component* c) { c->OnApplicationFocus(focused); });
}

// Gathers the components first and sends afterwards, so a message may create or destroy objects.
// An inactive object is skipped with everything under it.
void Player::Broadcast(const std::function<void(Component*)>& message) {
  std::vector<Ref<Component>> all;
  for (const auto& scene : world_->scenes) {
    std::vector<GameObject*> stack(scene->GetRootGameObjects().begin(), scene->GetRootGameObjects().end());
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      if (!go->activeInHierarchy()) continue;
      for (const auto& c : go->components()) all.emplace_back(c.get());
      for (Transform* child : go->transform()->children()) stack.push_back(child->gameObject());
    }
  }
  for (const Ref<Component>& c : all) {
    if (!c || !c->isAwake()) continue;
    try {
      message(c.get());
    } catch (...) {
      Debug::LogException(std::current_exception(), c.get());
    }
  }
}

// Without a player, callers get an empty stand-by event that is cleared on each such call, so
// handlers added to it do not reach a later player. `wantsToQuit` works the same way.
Event<>& Application::quitting() {
  static Event<> none;
  Player* player = Player::Current();
  if (player == nullptr) {
    none.Clear();
    return none;
  }
  return player->quitting;
}

std::vector<std::function<bool()>>& Application::wantsToQuit() {
  static std::vector<std::function<bool()>> none;
  Player* player = Player::Current();
  if (player == nullptr) {
    none.clear();
    return none;
  }
  return player->wantsToQuit;
}

}  // namespace engine
