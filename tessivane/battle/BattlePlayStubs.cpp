// Placeholders for the player's turn, the battle's end and targeting, which the turn cycle and the
// playback call into. They do nothing yet.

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
void BattleController::StartTurnTimer(float) {}
void BattleController::Victory() {}
void BattleController::Defeat() {}
void BattleController::ConsumeChosenItem() {}

}  // namespace tessivane::battle
