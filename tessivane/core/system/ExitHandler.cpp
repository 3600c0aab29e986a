#include "tessivane/core/system/ExitHandler.h"

#include <utility>

#include "engine/core/Ref.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Player.h"

namespace tessivane::core {
namespace {

constexpr float kExitKillDelaySeconds = 1.0f;
constexpr std::string_view kExitStillRunningText =
    "Exit: the client was still running a second after quitting; ending the run.";

using namespace engine;

void EndTheRun() {
  Debug::LogWarning(kExitStillRunningText);
  if (Player* player = Player::Current()) player->ForceQuit(0);
}

std::function<void()>& EndProcessAction() {
  static std::function<void()> action = EndTheRun;
  return action;
}

// The quit state belongs to one run: every new player starts without it.
const bool kResetPerPlayer = [] {
  Player::AddInitHook([](Player&, const PlayerOptions&) {
    ExitHandler::IsQuitting = false;
    ExitHandler::BeforeQuit.Clear();
  });
  return true;
}();

}  // namespace

void ExitHandler::SetEndProcessAction(std::function<void()> action) {
  EndProcessAction() = action ? std::move(action) : std::function<void()>(EndTheRun);
}

void ExitHandler::Awake() {
  DontDestroyOnLoad(gameObject());
  // The question list keeps no owners, so the handler checks its own liveness.
  Application::wantsToQuit().push_back(
      [self = Ref<ExitHandler>(this)] { return self ? self->OnWantsToQuit() : true; });
  Application::quitting().Add(this, &ExitHandler::OnQuitting);
}

bool ExitHandler::OnWantsToQuit() {
  if (IsQuitting) return true;
  IsQuitting = true;
  // Event::Invoke logs a subscriber's exception and goes on with the others, so none stops the quit.
  BeforeQuit.Invoke();
  StartCoroutine(KillRoutine());
  return true;
}

void ExitHandler::OnQuitting() { IsQuitting = true; }

Task ExitHandler::KillRoutine() {
  co_await WaitForSeconds(kExitKillDelaySeconds);
  // Copied: the action may replace itself.
  std::function<void()> action = EndProcessAction();
  action();
}

}  // namespace tessivane::core
