// The battle controller's player's turn: the five actions and the skills, the busy state_ they enter,
// the server's answers to them, and the turn's countdown.
//
// Edge cases:
// - The countdown runs on the real-time clock, like the turn time the turn reply gives, so what the
//   player sees counts down with what the server counts.
// - When the countdown runs out the player guards (the stance action is sent on their behalf): the
//   server hears that the turn is over and the others act. Whatever it answers, the turn passes on.
// - A refused action gives the turn back with what is left of its time (at least a second), not
//   without a limit, and forgets the item it chose.

#include <cmath>
#include <string>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "tessivane/battle/BattleApiClient.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/PagedListPanel.h"
#include "tessivane/battle/PlayConstants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/core/data/InfoAsset.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"

namespace tessivane::battle {

using engine::Debug;

namespace {

void Popup(std::string_view text) { core::AppOverlay::ShowMessage(text, -1.0f); }

// An object that was never set is skipped, so callers need no test of their own.
void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// --- the actions ---

void BattleController::SendPlayerAction(std::string_view word, std::string argument, int target) {
  // Callers enter the busy state before they come here: OnActionReply drops a reply that finds any
  // other state.
  if (!BattleApiClient::Instance) {
    Debug::LogError(std::string(kActionErrorPrefix) + std::string(kNoActionClientText));
    return;
  }
  // The reply comes back later, so the callback tests this reference before it calls into the
  // controller.
  engine::Ref<BattleController> self(this);
  BattleApiClient::Instance->SendAction(battleId_, std::string(word), std::move(argument), target,
                                        [self](const ActionReply& reply) {
                                          if (self) self->OnActionReply(reply);
                                        });
}

// Works only in the player's turn. Entering the busy state closes that gate, so a second press
// before the reply sends nothing.
void BattleController::OnAttack() {
  if (state_ != BattleState::PlayerTurn) return;
  Popup(kAttackNotice);
  EnterBusyState();
  SendPlayerAction(protocol::kAttackWord, {}, roster_.selectedTarget);
}

void BattleController::OnEnergyAction() {
  if (state_ != BattleState::PlayerTurn) return;
  Popup(kEnergyNotice);
  EnterBusyState();
  SendPlayerAction(protocol::kEnergyWord, {}, 0);
}

void BattleController::OnStanceAction() {
  if (state_ != BattleState::PlayerTurn) return;
  Popup(kStanceNotice);
  EnterBusyState();
  SendPlayerAction(protocol::kStanceWord, {}, 0);
}

// The key is kept besides being sent: ConsumeChosenItem later takes one off the local list by it,
// and an idle or refused reply clears it so that nothing is taken.
void BattleController::UseItem(const std::string& key) {
  if (state_ != BattleState::PlayerTurn) return;
  chosenItemKey_ = key;
  Popup(kItemNotice);
  EnterBusyState();
  SendPlayerAction(protocol::kItemWord, key, roster_.selectedTarget);
}

// Opening the list does not make the battle busy, so the countdown keeps running behind it. If
// time runs out first, TurnCountdownRoutine closes the popup, and UseItem checks the state again
// when an item is picked.
void BattleController::OnItemMenu() {
  if (state_ != BattleState::PlayerTurn) return;
  if (!popupHost || !popupPrefab) return;
  engine::Ref<engine::GameObject> popup = popupHost->Open(popupPrefab);
  if (!popup) return;
  if (auto* list = popup->GetComponent<PagedListPanel>()) list->ItemChosen.Add(this, &BattleController::UseItem);
}

// Leaving goes through FinishBattle rather than SendPlayerAction, so its answer arrives in
// OnRetreatReply.
void BattleController::OnRetreat() {
  if (state_ != BattleState::PlayerTurn) return;
  EnterBusyState();
  Popup(kRetreatNotice);
  if (!BattleApiClient::Instance) {
    Debug::LogError(std::string(kRetreatErrorPrefix) + std::string(kNoActionClientText));
    return;
  }
  engine::Ref<BattleController> self(this);
  BattleApiClient::Instance->FinishBattle(battleId_, std::string(protocol::kRetreatOutcome),
                                          [self](const FinishReply& reply) {
                                            if (self) self->OnRetreatReply(reply);
                                          });
}

// The checks run before anything changes, so a skill turned down here leaves the turn, its
// countdown and the energy as they were.
void BattleController::OnSkill(int, const SkillData& skill) {
  if (state_ != BattleState::PlayerTurn) return;
  if (SkillsBlocked()) {
    Popup(kSkillsBlockedMessage);
    return;
  }
  // Energy equal to the cost is enough: with 10 energy a skill costing 10 passes and leaves 0.
  if (roster_.playerEnergy < skill.energyCost) {
    Debug::Log(kNoEnergyLog);
    Popup(kNoEnergyMessage);
    return;
  }
  if (skill.costsHp) {
    const int maxHp = roster_.playerData && roster_.playerData->stats ? roster_.playerData->stats->maxHp : 0;
    // The player must be above the threshold, not at it. At 5 % of 200 maximum hit points it is
    // 10, so 10 hit points are refused and 11 pass. Without stats the maximum reads as 0, and only
    // a player at 0 or below is refused.
    const int threshold = engine::Mathf::RoundToInt(static_cast<float>(maxHp) * kHpSkillThreshold);
    if (roster_.playerHp <= threshold) {
      Popup(kLowHpMessage);
      return;
    }
  }
  auto* sequence = engine::Resources::LoadKeyed<core::InfoAsset>(kSkillFolder, skill.skillId);
  // Without a sequence asset the skill's id is shown in place of its display name.
  Popup(engine::IsAlive(sequence) ? std::string_view(sequence->displayName) : std::string_view(skill.skillId));
  // Shown at once; the server's answer sets the energy again either way.
  roster_.playerEnergy -= skill.energyCost;
  statusBars->SetEnergy(roster_.playerEnergy);
  skillBar->RefreshAffordability(roster_.playerEnergy);
  EnterBusyState();
  SendPlayerAction(protocol::kSkillActionWord, skill.skillId, roster_.selectedTarget);
}

// Shared by the actions and the expired countdown. It locks the controls and stops the timer, so
// the turn cannot run out while an answer is awaited. GiveTurnBack is the counterpart that unlocks
// them.
void BattleController::EnterBusyState() {
  state_ = BattleState::Busy;
  ShowObject(turnPanel, false);
  skillBar->SetAllInteractable(false);
  actionMenu->SetInteractable(false);
  HideTargetMarkers();
  StopTurnTimer();
}

bool BattleController::SkillsBlocked() const {
  if (!roster_.playerData) return false;
  // An entry with no turns left may still be in the list and does not block; one matching entry
  // with turns left is enough.
  for (const EffectEntry& status : roster_.playerData->statuses)
    if (status.kind == protocol::kSkillBlockStatus && status.turnsLeft > 0) return true;
  return false;
}

// --- the answers ---

void BattleController::OnActionReply(const ActionReply& reply) {
  // Only the answer to the action that made the battle busy counts; anything else is late.
  if (state_ != BattleState::Busy) {
    Debug::LogWarning(kStaleReplyLog);
    return;
  }
  // Read and cleared in one step, so the mark covers this one reply. It comes after the state
  // test, so a late reply does not use it up.
  const bool passing = std::exchange(passingTurn_, false);
  if (reply.success) {
    // Saved before the reply's states are applied, while the roster still holds the hit points
    // from before the action.
    playerHpBefore_ = roster_.playerHp;
    ApplyActionReplyStates(reply);
    // Nothing was carried out, so there is nothing to play back. The key is cleared to keep the
    // item, and the turn still ends.
    if (reply.word == protocol::kIdleWord) {
      Popup(kIdleMessage);
      chosenItemKey_.clear();
      EnsureTargetAlive();
      EndPlayerTurn();
      return;
    }
    lastActionReply_ = reply;
    clock_.ForgetReply();
    engine::Ref<BattleController> self(this);
    PlaybackDone continuation;
    // Only the follow-up is chosen here. It is handed to the playback, so the battle moves on
    // after the action has been shown.
    if (reply.status == protocol::kVictoryStatus) {
      continuation = [self] {
        if (self) self->VictoryAfterAction();
      };
    } else if (reply.status == protocol::kDefeatStatus) {
      continuation = [self] {
        if (self) self->DefeatAfterAction();
      };
    } else {
      continuation = [self] {
        if (self) self->ContinueAfterAction();
      };
    }
    PlayPlayerAction(reply, std::move(continuation));
    return;
  }

  // Tested before the passing mark because this refusal ends the turn whether the player or the
  // countdown sent the action.
  if (reply.message == protocol::kTimeUpRefusal) {
    Debug::Log(kTimeUpRefusalLog);
    Popup(kTimeUpMessage);
    chosenItemKey_.clear();
    EndPlayerTurn();
    return;
  }
  if (reply.message == protocol::kLowHpRefusal) {
    Popup(kLowHpMessage);
  } else if (reply.message == protocol::kSkillsBlockedRefusal) {
    Debug::Log(kSkillsBlockedLog);
    Popup(kSkillsBlockedMessage);
  } else {
    Debug::LogError(std::string(kActionErrorPrefix) + reply.message);
    Popup(std::string(kActionPopupPrefix) + reply.message);
  }
  if (passing) {
    // The turn's time is over whatever the server made of the guard.
    chosenItemKey_.clear();
    EndPlayerTurn();
    return;
  }
  // Skills stay locked if either side reports a block: the server may have just refused one while
  // the local statuses do not show it yet.
  GiveTurnBack(reply.message != protocol::kSkillsBlockedRefusal && !SkillsBlocked());
}

// OnSkill lowers only the roster's own energy and leaves playerData alone. With 30 energy and a
// cost of 10 the bar drops to 20, and a refusal brings back the 30 held in playerData.
void BattleController::GiveTurnBack(bool skillsUsable) {
  // The energy the server last confirmed, which undoes a skill's cost taken at once.
  if (roster_.playerData) roster_.playerEnergy = roster_.playerData->energy;
  statusBars->SetEnergy(roster_.playerEnergy);
  skillBar->RefreshAffordability(roster_.playerEnergy);
  chosenItemKey_.clear();
  state_ = BattleState::PlayerTurn;
  ShowObject(turnPanel, true);
  skillBar->SetAllInteractable(skillsUsable);
  actionMenu->SetInteractable(true);
  ShowTargetMarker();
  // Waiting for the refusal counts against the turn: if 12 of 30 seconds have gone when it
  // arrives, 18 are left.
  StartTurnTimer(RemainingTurnSeconds());
}

float BattleController::RemainingTurnSeconds() const { return clock_.Remaining(engine::Time::realtimeAsDouble()); }

// Each path either hands the continuation to a routine or runs it here. A new branch must do the
// same, or the battle stays busy with nothing to end the turn.
void BattleController::PlayPlayerAction(const ActionReply& reply, PlaybackDone continuation) {
  if (!reply.result) {
    if (continuation) continuation();
    return;
  }
  const ActionResult& result = *reply.result;
  const bool inList = result.targetIndex >= 0 && result.targetIndex < static_cast<int>(roster_.enemies.size());
  // An index outside the list falls back to the first slot: with three enemies, both -1 and 3 give
  // kEnemySlotKey0.
  const std::string key = inList ? roster_.enemies[static_cast<std::size_t>(result.targetIndex)].slotKey
                                 : std::string(kEnemySlotKey0);
  engine::Ref<UnitActor> target(FindActor(key));
  const bool withPlayer = static_cast<bool>(playerActor_);
  const bool withBoth = withPlayer && static_cast<bool>(target);
  if (result.word == protocol::kAttackWord && withBoth) {
    StartCoroutine(PlayerAttackRoutine(playerActor_, target, result.damage, result.critical, result.energyGained,
                                       reply, std::move(continuation)));
  } else if (result.word == protocol::kSkillWord && withBoth) {
    StartCoroutine(PlayerSkillRoutine(playerActor_, target, result.skillId, result.damage, result.critical, reply,
                                      std::move(continuation)));
  } else if (result.word == protocol::kEnergyWord && withPlayer) {
    StartCoroutine(PlayerEnergyRoutine(playerActor_, result.energyAmount, std::move(continuation)));
  } else if (result.word == protocol::kStanceWord && withPlayer) {
    StartCoroutine(PlayerStanceRoutine(playerActor_, std::move(continuation)));
  } else if (result.word == protocol::kItemWord && withPlayer) {
    StartCoroutine(PlayerItemRoutine(playerActor_, reply, std::move(continuation)));
  } else if (continuation) {
    // An unknown word or an absent actor skips the animation but not what follows it.
    continuation();
  }
}

void BattleController::ContinueAfterAction() {
  // The battle may have ended while the action played; then no further turn is started.
  if (HasEnded()) return;
  EnsureTargetAlive();
  EndPlayerTurn();
}

void BattleController::VictoryAfterAction() { Victory(); }

void BattleController::DefeatAfterAction() { Defeat(); }

void BattleController::OnRetreatReply(const FinishReply& reply) {
  if (state_ != BattleState::Busy) {
    Debug::LogWarning(kStaleReplyLog);
    return;
  }
  if (reply.success) {
    // Leaving the busy state here makes any later reply count as stale, even while the retreat is
    // still playing.
    state_ = BattleState::LostOrLeft;
    StopTurnTimer();
    Popup(kRetreatSuccessMessage);
    if (playerActor_) {
      engine::Ref<BattleController> self(this);
      StartCoroutine(PlayerRetreatRoutine(playerActor_, [self] {
        if (self) self->ShowRetreatResult();
      }));
    } else {
      ShowRetreatResult();
    }
    return;
  }
  if (reply.message == protocol::kRetreatRefusal) {
    Popup(kRetreatRefusedMessage);
    actionMenu->HideConfirm();
    // Read before GiveTurnBack, which restarts the clock with only the time left and so replaces
    // this length.
    const float fullTurn = clock_.CountdownSeconds();
    GiveTurnBack(!SkillsBlocked());
    // The turn starts over: the player was told there is no way out, not that time went by.
    StartTurnTimer(fullTurn > 0.0f ? fullTurn : kDefaultTurnSeconds);
    return;
  }
  Debug::LogError(std::string(kRetreatErrorPrefix) + reply.message);
  Popup(std::string(kRetreatPopupPrefix) + reply.message);
  // A retreat that went astray gives back the menu alone: no skills, no marker and no countdown.
  state_ = BattleState::PlayerTurn;
  ShowObject(turnPanel, true);
  actionMenu->SetInteractable(true);
}

void BattleController::ConsumeChosenItem() {
  if (chosenItemKey_.empty()) return;
  engine::Ref<core::PlayerDataStore> store = core::PlayerDataStore::Instance;
  std::vector<core::CategoryEntry>* items = store ? store->GetCategoryList(kItemCategory) : nullptr;
  if (items == nullptr) return;
  // Kept local on purpose: the store is neither saved, sent nor fetched for it.
  for (auto entry = items->begin(); entry != items->end(); ++entry) {
    if (entry->key != chosenItemKey_) continue;
    // Only the first matching entry is reduced: an amount of 3 becomes 2, and an amount of 1
    // becomes 0 and is erased. Erasing invalidates the iterator, so the loop must end right after
    // it.
    if (--entry->amount <= 0) items->erase(entry);
    break;
  }
  chosenItemKey_.clear();
}

// --- the countdown ---

void BattleController::StartTurnTimer(float seconds) {
  // Stops any earlier countdown first, so two never run side by side and expire separately.
  StopTurnTimer();
  // The routine counts the seconds the clock returns, which need not be the number asked for.
  const float counted = clock_.StartCountdown(engine::Time::realtimeAsDouble(), seconds);
  countdownRoutine_ = StartCoroutine(TurnCountdownRoutine(counted));
}

void BattleController::StopTurnTimer() {
  if (countdownRoutine_) {
    StopCoroutine(countdownRoutine_);
    countdownRoutine_ = {};
  }
  if (timerLabel) timerLabel->SetText("");
}

void BattleController::ResumeTurnTimer() {
  // Starts again from the countdown's whole length, not from RemainingTurnSeconds.
  if (state_ == BattleState::PlayerTurn) StartTurnTimer(clock_.CountdownSeconds());
}

engine::Task BattleController::TurnCountdownRoutine(float seconds) {
  // Measuring against a fixed deadline keeps slow frames from stretching the turn: after a 3
  // second stall, 20 seconds left become 17.
  const double deadline = engine::Time::realtimeAsDouble() + seconds;
  for (;;) {
    const double remaining = deadline - engine::Time::realtimeAsDouble();
    if (remaining <= 0.0) break;
    if (timerLabel) timerLabel->SetText(std::to_string(TurnClock::WholeSecondsLeft(remaining)));
    co_await engine::NextFrame();
  }
  if (timerLabel) timerLabel->SetText(kExpiredLabel);
  // Cleared before EnterBusyState, whose StopTurnTimer would otherwise try to stop the very
  // routine that is calling it.
  countdownRoutine_ = {};
  if (state_ != BattleState::PlayerTurn) co_return;
  Debug::Log(kCountdownExpiredLog);
  if (popupHost && popupHost->IsOpen()) popupHost->Close();
  Popup(kTimeUpMessage);
  EnterBusyState();
  timeUpPending_ = true;
  Invoke(std::string(kTimeUpMethod), kTimeUpDelay);
}

void BattleController::PassTurnOnTimeUp() {
  // Taking the pending mark lets one expiry pass the turn once; a second call, or one after the
  // battle has left the busy state, does nothing.
  if (!std::exchange(timeUpPending_, false) || state_ != BattleState::Busy) return;
  // Set before sending, so that OnActionReply ends the turn even when the guard is refused.
  passingTurn_ = true;
  // Sent directly because OnStanceAction works only in PlayerTurn, and the battle is already busy
  // here.
  SendPlayerAction(protocol::kStanceWord, {}, 0);
}

}  // namespace tessivane::battle
