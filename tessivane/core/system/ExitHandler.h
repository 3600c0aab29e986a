#pragma once
// ExitHandler: lets the client clean up when the player quits and makes sure the run ends. The first
// quit request raises BeforeQuit once, the quit goes ahead, and one second of game time later the run
// is ended if it is still going (another wants-to-quit handler refused, or the quit hung).
//
// Ending "the process": in the headless player, and above all in tests, killing the process would
// take the host down with it, so the last step is an action that defaults to ending the player's run
// (Player::ForceQuit) and that tests replace with a recorder (SetEndProcessAction).
//
// There is no instance and no guard against a second copy: each copy answers the quit request, and
// the first to run starts the sequence. IsQuitting and BeforeQuit are reset for every new player.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/runtime/Coroutine.h"

namespace tessivane::core {

class ExitHandler : public engine::MonoBehaviour {
 public:
  // True once a quit has begun (first quit request or the quitting notification).
  static inline bool IsQuitting = false;
  // Raised once, when the player first asks to quit, before the quit proceeds.
  static inline engine::Event<> BeforeQuit;

  // The last step of the quit sequence; an empty action restores the default.
  static void SetEndProcessAction(std::function<void()> action);

  void Awake() override;

  // The player's wants-to-quit question: always yes.
  bool OnWantsToQuit();
  void OnQuitting();

 private:
  engine::Task KillRoutine();
};

}  // namespace tessivane::core
