// The battle controller's turn cycle: whose turn comes next and what it plays.

#include <string>

#include "engine/platform/Debug.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/ScreenConstants.h"

namespace tessivane::battle {

void BattleController::OnTrackReady(const std::string& key) {
  if (state == BattleState::Won || state == BattleState::LostOrLeft || state == BattleState::Ended) return;
  currentActorKey = key;
  state = BattleState::Busy;
  if (turnPanel) turnPanel->SetActive(false);
  engine::Debug::Log(std::string(kTurnCycleMissingText) + key);
}

void BattleController::OnTurnReply(const TurnReply&) {}
void BattleController::ConsumeTurnReply() {}
std::optional<TurnAction> BattleController::TakeNextEnemyAction(std::string_view) { return std::nullopt; }
std::optional<TurnAction> BattleController::TakeNextAllyAction(std::string_view) { return std::nullopt; }
void BattleController::FinishEnemyAction(std::string, const TurnAction&) {}
void BattleController::FinishAllyAction(std::string, const TurnAction&) {}
void BattleController::BeginPlayerTurn(float) {}
void BattleController::EndPlayerTurn() {}

}  // namespace tessivane::battle
