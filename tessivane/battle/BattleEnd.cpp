// The battle controller's end steps: victory, defeat, the retreat's result panel and the panel's
// confirmation, which leaves the battle scene.

#include <string>

#include "engine/platform/Debug.h"
#include "tessivane/battle/BattleApiClient.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/BattleDataLoader.h"
#include "tessivane/battle/PlayConstants.h"
#include "tessivane/battle/TurnConstants.h"
#include "tessivane/core/interface/AppOverlay.h"

namespace tessivane::battle {

namespace {

void Hide(const engine::Ref<engine::GameObject>& object) {
  if (object) object->SetActive(false);
}

void PlayVictory(const engine::Ref<UnitActor>& actor) {
  if (actor && actor->canAnimate) actor->PlayAnimation(UnitActionType::Victory);
}

}  // namespace

bool BattleController::HasEnded() const { return IsOver(state_); }

// Shared by Victory and Defeat. Both delayed calls are cancelled and the turn reply dropped, so
// that neither a time-up nor a retry set earlier can act on a battle that is over. From the
// assignment of state_ on, HasEnded turns away a second end.
void BattleController::StopTurnMachinery(BattleState endState) {
  StopTurnTimer();
  CancelInvoke(std::string(kTimeUpMethod));
  CancelInvoke(std::string(kTurnRetryMethod));
  timeUpPending_ = false;
  ClearTurnReply();
  state_ = endState;
  if (actionTrack) actionTrack->Pause();
  Hide(turnPanel);
  HideTargetMarkers();
  skillBar->SetAllInteractable(false);
  actionMenu->SetInteractable(false);
}

// Without a client the outcome is only logged; the callers go on and still show the result panel.
void BattleController::SendFinish(std::string_view outcome) {
  if (!BattleApiClient::Instance) {
    engine::Debug::LogError(std::string(kNoFinishClientError));
    return;
  }
  // The reply may come after the battle scene is gone, so the callback holds a Ref and tests it
  // instead of relying on a bare this.
  engine::Ref<BattleController> self(this);
  BattleApiClient::Instance->FinishBattle(battleId_, std::string(outcome), [self](const FinishReply& reply) {
    if (self) self->OnFinishReply(reply);
  });
}

void BattleController::Victory() {
  // The end states are final: a second way to the same end must not tell the server twice.
  if (HasEnded()) return;
  StopTurnMachinery(BattleState::Won);
  PlayVictory(playerActor_);
  for (const auto& [index, actor] : allyActors_) PlayVictory(actor);
  SendFinish(protocol::kVictoryStatus);
  if (resultLabel) resultLabel->SetText(kVictoryTitle);
  if (resultPanel) resultPanel->SetActive(true);
}

// Unlike Victory, this also puts the reward labels back to their reset texts and clears the
// entries before the panel opens.
void BattleController::Defeat() {
  if (HasEnded()) return;
  StopTurnMachinery(BattleState::LostOrLeft);
  SendFinish(protocol::kDefeatStatus);
  if (resultLabel) resultLabel->SetText(kDefeatTitle);
  ResetRewards();
  if (resultPanel) resultPanel->SetActive(true);
}

// Only fills and opens the panel: it neither changes state_ nor tells the server, so whoever calls
// it must have dealt with both.
void BattleController::ShowRetreatResult() {
  if (resultLabel) resultLabel->SetText(kDefeatTitle);
  ResetRewards();
  if (resultPanel) resultPanel->SetActive(true);
}

void BattleController::ResetRewards() {
  if (rewardLabelA) {
    rewardLabelA->SetText(kRewardResetTextA);
    rewardLabelA->gameObject()->SetActive(true);
  }
  if (rewardLabelB) {
    rewardLabelB->SetText(kRewardResetTextB);
    rewardLabelB->gameObject()->SetActive(true);
  }
  ClearRewardEntries();
}

void BattleController::OnResultClosed() {
  Hide(resultPanel);
  // state_ still holds the end state here and picks the message, which is shown before
  // ReturnFromBattle leaves the scene. Without a loader the panel closes and the scene stays.
  core::AppOverlay::ShowMessage(state_ == BattleState::Won ? kWonConfirmMessage : kEndConfirmMessage, -1.0f);
  if (BattleDataLoader::Instance) BattleDataLoader::Instance->ReturnFromBattle();
}

}  // namespace tessivane::battle
