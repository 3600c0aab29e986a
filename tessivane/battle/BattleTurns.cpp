// The battle controller's turn cycle. The track says whose turn it is; the server's turn reply says
// what the roster_.enemies and roster_.allies do until the player's next turn. One reply is fetched when a unit is
// ready and none is held, then played one unit at a time in the track's order.
//
// The player's turn starts on a living target: the selection is examined when it begins, not only
// after the player's own action.
//
// A failed turn reply does not leave the battle waiting in silence: the player is told, the ready
// unit's turn passes and the track runs on, so the next unit's turn asks the server again. When the
// ready unit is the player, the turn is not lost to the failure: the track keeps waiting on the player
// and the turn is asked for again a little later.

#include <string>

#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "tessivane/battle/BattleApiClient.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/TurnConstants.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/interface/AppOverlay.h"

namespace tessivane::battle {

using engine::Debug;

namespace {

// The next unplayed action whose key (`field`) is `key`, swapped to the end of the played part.
std::optional<TurnAction> TakeNext(std::optional<TurnReply>& reply, int& index, std::string_view key,
                                   std::string TurnAction::*field) {
  if (!reply) return std::nullopt;
  std::vector<TurnAction>& actions = reply->actions;
  const std::size_t first = static_cast<std::size_t>(std::max(0, index));
  for (std::size_t i = first; i < actions.size(); ++i) {
    if (actions[i].*field != key) continue;
    std::swap(actions[first], actions[i]);
    index = static_cast<int>(first) + 1;
    return actions[first];
  }
  return std::nullopt;
}

std::string_view Marker(bool present) { return present ? kPresentMarker : kMissingMarker; }

}  // namespace

void BattleController::OnTrackReady(const std::string& key) {
  if (IsOver(state_)) return;
  currentActorKey_ = key;
  state_ = BattleState::Busy;
  if (turnPanel) turnPanel->SetActive(false);
  if (hasTurnReply_) {
    ConsumeTurnReply();
    return;
  }
  if (!BattleApiClient::Instance) {
    TurnReply failed;
    failed.message = std::string(kNoApiClientError);
    OnTurnReply(failed);
    return;
  }
  const int serial = ++turnFetchSerial_;
  engine::Ref<BattleController> self(this);
  BattleApiClient::Instance->FetchTurn(battleId_, [self, serial](const TurnReply& reply) {
    // A reply for a request a resynchronisation has given up on, or for a battle that is gone.
    if (self && serial == self->turnFetchSerial_) self->OnTurnReply(reply);
  });
}

void BattleController::OnTurnReply(const TurnReply& reply) {
  if (IsOver(state_)) return;
  if (!reply.success) {
    Debug::LogError(std::string(kTurnReplyErrorPrefix) + reply.message);
    core::AppOverlay::ShowMessage(kTurnFailedMessage, -1.0f);
    // The player keeps the turn a failure took; the track waits on the player's key meanwhile.
    if (currentActorKey_ == kPlayerKey) {
      Invoke(std::string(kTurnRetryMethod), kTurnRetryDelay);
    } else {
      PassTurn(currentActorKey_);
    }
    return;
  }
  clock_.MarkReply(engine::Time::realtimeSinceStartup(), reply.turnSeconds);
  turnReply_ = reply;
  turnReplyIndex_ = 0;
  hasTurnReply_ = true;
  playerEffectsPlayed_ = false;
  roster_.HoldEnemyHp();
  ApplyTurnReplyStates(reply);
  ConsumeTurnReply();
}

void BattleController::RetryPlayerTurn() {
  if (state_ != BattleState::Busy || currentActorKey_ != kPlayerKey || hasTurnReply_) return;
  OnTrackReady(currentActorKey_);
}

void BattleController::ConsumeTurnReply() {
  if (!turnReply_) return;
  const TurnReply& held = *turnReply_;
  const bool ends = held.status == protocol::kVictoryStatus || held.status == protocol::kDefeatStatus;
  if (held.actions.empty() && !ends) currentActorKey_ = std::string(kPlayerKey);

  if (currentActorKey_ == kPlayerKey) {
    ApplyEnemyStates(held);
    statusBars->SetHp(roster_.playerHp);
    if (!playerEffectsPlayed_ && !held.playerStatusTicks.empty()) {
      playerEffectsPlayed_ = true;
      PlayStatusTicks(held.playerStatusTicks);
    }
    const std::string status = held.status;
    ClearTurnReply();
    if (status == protocol::kVictoryStatus) {
      Victory();
    } else if (status == protocol::kDefeatStatus) {
      Defeat();
    } else {
      BeginPlayerTurn(-1.0f);
    }
    return;
  }

  if (currentActorKey_.starts_with(kAllyKeyPrefix)) {
    PlayAllyTurn();
  } else {
    PlayEnemyTurn();
  }
}

void BattleController::PlayEnemyTurn() {
  std::optional<TurnAction> action = TakeNextEnemyAction(currentActorKey_);
  if (!action) {
    PassTurn(currentActorKey_);
    return;
  }
  engine::Ref<UnitActor> attacker(FindActor(action->actorKey));
  if (!action->statusTicks.empty()) PlayStatusTicks(action->statusTicks);
  if (action->word == protocol::kIdleWord) {
    FinishEnemyAction(action->actorKey, *action);
    return;
  }
  engine::Ref<UnitActor> target = action->targetSide == protocol::kAllySide
                                      ? engine::Ref<UnitActor>(FindActorByIndex(action->targetIndex))
                                      : playerActor_;
  if (!attacker || !target) {
    FinishEnemyAction(action->actorKey, *action);
    return;
  }
  engine::Ref<BattleController> self(this);
  PlaybackDone done = [self, played = *action] {
    if (self) self->FinishEnemyAction(played.actorKey, played);
  };
  StartCoroutine(
      EnemyAttackRoutine(attacker, target, action->damage, action->critical, action->missed, std::move(done)));
}

void BattleController::PlayAllyTurn() {
  std::optional<TurnAction> action = TakeNextAllyAction(currentActorKey_);
  if (!action) {
    const std::string count = turnReply_ ? std::to_string(turnReply_->actions.size()) : std::string();
    Debug::LogWarning(
        core::FillPlaceholders(kAllyNoActionFormat, {currentActorKey_, std::to_string(turnReplyIndex_), count}));
    PassTurn(currentActorKey_);
    return;
  }
  engine::Ref<UnitActor> ally(FindActorByIndex(action->allyIndex));
  LogAllyTurn(*action, ally.get());
  if (!action->statusTicks.empty()) PlayStatusTicks(action->statusTicks);
  if (action->word == protocol::kIdleWord) {
    FinishAllyAction(currentActorKey_, *action);
    return;
  }
  if (!ally || !ally->canAnimate) {
    Debug::LogWarning(kAllyCannotAnimateWarning);
    FinishAllyAction(currentActorKey_, *action);
    return;
  }
  engine::Ref<BattleController> self(this);
  PlaybackDone done = [self, played = *action] {
    if (self) self->FinishAllyAction(self->currentActorKey_, played);
  };
  StartCoroutine(AllyActionRoutine(ally, action->allyIndex, *action, std::move(done)));
}

void BattleController::LogAllyTurn(const TurnAction& action, UnitActor* ally) const {
  const bool hasActor = engine::IsAlive(ally);
  engine::Animator* animator = hasActor ? ally->animator.get() : nullptr;
  engine::RuntimeAnimatorController* controller = engine::IsAlive(animator) ? animator->runtimeAnimatorController()
                                                                            : nullptr;
  std::string line = core::FillPlaceholders(kAllyTurnFormat, {currentActorKey_, std::to_string(action.allyIndex)});
  line += kAllyWordSeparator;
  line += action.word;
  line += kAllyTargetSeparator;
  line += action.targetKey;
  line += core::FillPlaceholders(kAllyDamageFormat, {std::to_string(action.damage), Marker(hasActor)});
  line += hasActor ? core::FillPlaceholders(kAllyCanAnimateFormat, {ally->canAnimate ? "true" : "false"})
                   : std::string();
  line += kAllyAnimatorSeparator;
  line += Marker(engine::IsAlive(animator));
  line += kAllyControllerSeparator;
  line += engine::IsAlive(controller) ? std::string_view(controller->name) : kMissingMarker;
  Debug::LogDebug(line);
}

std::optional<TurnAction> BattleController::TakeNextEnemyAction(std::string_view key) {
  return TakeNext(turnReply_, turnReplyIndex_, key, &TurnAction::actorKey);
}

std::optional<TurnAction> BattleController::TakeNextAllyAction(std::string_view key) {
  return TakeNext(turnReply_, turnReplyIndex_, key, &TurnAction::allyKey);
}

void BattleController::FinishEnemyAction(std::string actorKey, const TurnAction& action) {
  // A completion that comes after the end must not end the battle a second time.
  if (IsOver(state_)) return;
  if (roster_.playerHp <= 0) {
    statusBars->SetHp(roster_.playerHp);
    if (playerActor_) playerActor_->PlayDeath();
    if (actionTrack) actionTrack->HidePlayerIcon();
    ClearTurnReply();
    Defeat();
    return;
  }
  if (action.targetSide == protocol::kAllySide) RefreshAllyPanels();
  EndUnitTurn(actorKey);
}

void BattleController::FinishAllyAction(std::string actorKey, const TurnAction& action) {
  if (IsOver(state_)) return;
  if (action.targetDefeated && turnReply_) ApplyEnemyStates(*turnReply_);
  if (actorKey.starts_with(kAllyKeyPrefix)) RefreshAllyPanels();
  EndUnitTurn(actorKey);
}

void BattleController::EndUnitTurn(const std::string& key) {
  if (turnReply_ && turnReply_->status == protocol::kVictoryStatus) {
    ClearTurnReply();
    Victory();
    return;
  }
  PassTurn(key);
}

void BattleController::PassTurn(const std::string& key) {
  if (!actionTrack) return;
  actionTrack->AfterTurn(key);
  actionTrack->Resume();
}

void BattleController::BeginPlayerTurn(float seconds) {
  state_ = BattleState::PlayerTurn;
  if (turnPanel) turnPanel->SetActive(true);
  const bool blocked = SkillsBlocked();
  skillBar->SetAllInteractable(!blocked);
  if (!blocked) skillBar->RefreshAffordability(roster_.playerEnergy);
  actionMenu->SetInteractable(true);
  // An enemy that fell in the others' turns is no target: the attack would only be refused.
  EnsureTargetAlive();
  ShowTargetMarker();
  StartTurnTimer(clock_.TurnSeconds(engine::Time::realtimeSinceStartup(), seconds));
  if (actionTrack) actionTrack->Resume();
  if (blocked) core::AppOverlay::ShowMessage(kSkillsBlockedNotice, -1.0f);
}

void BattleController::EndPlayerTurn() {
  if (actionTrack) actionTrack->AfterTurn(kPlayerKey);
  state_ = BattleState::Busy;
  if (turnPanel) turnPanel->SetActive(false);
  skillBar->SetAllInteractable(false);
  actionMenu->SetInteractable(false);
}

}  // namespace tessivane::battle
