// The battle controller's playback of effect lists and status ticks.

#include "tessivane/battle/BattleController.h"

namespace tessivane::battle {

engine::Task BattleController::CreateEffectListRoutine(std::vector<EffectEntry> entries) {
  return EffectListRoutine(std::move(entries));
}
void BattleController::PlayStatusTicks(const std::vector<StatusTick>&) {}
engine::Task BattleController::EffectListRoutine(std::vector<EffectEntry>) { co_return; }
engine::Task BattleController::StatusTickRoutine(std::vector<StatusTick>) { co_return; }

}  // namespace tessivane::battle
