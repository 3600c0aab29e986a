#pragma once
// The battle's phase: what the screen lets happen now (3 was never used).

namespace tessivane::battle {

enum class BattleState {
  NotSetUp = 0,
  SettingUp = 1,
  PlayerTurn = 2,
  Busy = 4,
  Won = 5,
  LostOrLeft = 6,
  Ended = 7,
};

// Won, lost or left, or ended: nothing of the turn cycle runs any more.
constexpr bool IsOver(BattleState state) {
  return state == BattleState::Won || state == BattleState::LostOrLeft || state == BattleState::Ended;
}

}  // namespace tessivane::battle
