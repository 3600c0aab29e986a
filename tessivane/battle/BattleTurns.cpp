// The battle controller's turn cycle, the player's actions and their playback. What stands here is
// what the screen needs while it is only set up: the handlers the widgets are wired to. The turn
// cycle fills them in.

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

void BattleController::OnSkill(int, const SkillData&) {}
void BattleController::OnAttack() {}
void BattleController::OnEnergyAction() {}
void BattleController::OnStanceAction() {}
void BattleController::OnItemMenu() {}
void BattleController::OnRetreat() {}
void BattleController::OnHit() {}
void BattleController::Resync() {}
void BattleController::HandleTap() {}

}  // namespace tessivane::battle
