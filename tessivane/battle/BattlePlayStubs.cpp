// Placeholders for the player's turn, the battle's end and targeting, which the turn cycle and the
// playback call into. They keep only the state the battle's flow depends on.

#include "tessivane/battle/BattleController.h"

namespace tessivane::battle {

void BattleController::OnSkill(int, const SkillData&) {}
void BattleController::OnAttack() {}
void BattleController::OnEnergyAction() {}
void BattleController::OnStanceAction() {}
void BattleController::OnItemMenu() {}
void BattleController::OnRetreat() {}
void BattleController::Resync() {}
void BattleController::HandleTap() {}
bool BattleController::SkillsBlocked() const { return false; }
void BattleController::StartTurnTimer(float seconds) { countdownSeconds = seconds > 0.0f ? seconds : 20.0f; }
void BattleController::Victory() { state = BattleState::Won; }
void BattleController::Defeat() { state = BattleState::LostOrLeft; }
void BattleController::ConsumeChosenItem() {}

}  // namespace tessivane::battle
