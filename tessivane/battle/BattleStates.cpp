// The battle controller's unit states from the server's replies, and the unit lookups.

#include "tessivane/battle/BattleController.h"

namespace tessivane::battle {

std::string BattleController::GetEnemySlotKey(int) const { return std::string(kEnemySlotKey0); }
UnitActor* BattleController::FindActor(std::string_view) const { return nullptr; }
UnitActor* BattleController::FindActorByIndex(int) const { return nullptr; }
int BattleController::GetShownEnemyHp(std::string_view) const { return 0; }
void BattleController::ApplyHitOnEnemy(std::string_view, int, bool) {}
void BattleController::ApplyTurnReplyStates(const TurnReply&) {}
void BattleController::ApplyEnemyStates(const TurnReply&) {}
void BattleController::RefreshAllyPanels() {}
void BattleController::ApplyActionReplyStates(const ActionReply&) {}
void BattleController::ApplyActionResults(const ActionReply&) {}

}  // namespace tessivane::battle
