// The battle controller's target choice, taps on the field, and the resynchronisation after the
// application comes back.
//
// Edge cases:
// - The resynchronisation also stops the battle requests in flight, so an answer sent before it can
//   no longer be applied over the state_ it fetches.
// - The player's turn it gives keeps the track stopped on the player's key until the turn ends, as
//   a turn begun by the track does; the unit whose turn was cut short is announced again after it.
// - The hit step is disarmed and the actors are put back at their places, in their own pose.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"
#include "tessivane/battle/BattleApiClient.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/PlayConstants.h"
#include "tessivane/battle/TurnConstants.h"

namespace tessivane::battle {

void BattleController::HideTargetMarkers() {
  for (const engine::Ref<engine::GameObject>* marker : {&targetMarker0, &targetMarker1, &targetMarker2})
    if (*marker) (*marker)->SetActive(false);
}

// Hiding all markers first means that every early return leaves none showing. That covers a
// selection of -1, one past the end of the enemies, and any phase but the player's turn.
void BattleController::ShowTargetMarker() {
  HideTargetMarkers();
  const int target = roster_.selectedTarget;
  if (target < 0 || target >= static_cast<int>(roster_.enemies.size()) || state_ != BattleState::PlayerTurn) return;
  const std::string& slot = roster_.enemies[static_cast<std::size_t>(target)].slotKey;
  // The marker follows the enemy's slot key, not its position in the roster, so an enemy in slot 2
  // gets marker 2 even if it is first in the list. Any other key falls to marker 0.
  const engine::Ref<engine::GameObject>& marker = slot == kEnemySlotKey1   ? targetMarker1
                                                  : slot == kEnemySlotKey2 ? targetMarker2
                                                                           : targetMarker0;
  if (marker) marker->SetActive(true);
}

void BattleController::SelectDefaultTarget() {
  roster_.selectedTarget = roster_.DefaultTarget();
  ShowTargetMarker();
}

// Both branches of HandleTap end here, so this one check keeps taps from changing the target
// outside the player's turn.
void BattleController::SelectTargetByKey(std::string_view slotKey) {
  if (state_ != BattleState::PlayerTurn) return;
  if (roster_.SelectTarget(slotKey)) ShowTargetMarker();
}

// Redraws the marker only when the roster reports a change. BeginPlayerTurn therefore calls
// ShowTargetMarker itself afterwards, for a target that stayed the same.
void BattleController::EnsureTargetAlive() {
  if (roster_.KeepTargetAlive()) ShowTargetMarker();
}

// Looks at the interface first and at the field only when the pointer is over no interface
// element. On the interface an enemy is chosen through its hp gauge, on the field through its
// collider or its drawn bounds.
void BattleController::HandleTap() {
  const engine::Vector3 mouse = engine::Input::mousePosition();
  engine::EventSystem* events = engine::EventSystem::current();
  if (events != nullptr && events->currentInputModule() != nullptr && events->IsPointerOverGameObject()) {
    engine::PointerEventData pointer(events);
    pointer.position = engine::Vector2(mouse.x, mouse.y);
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(pointer, hits);
    for (const engine::RaycastResult& hit : hits) {
      if (!hit.gameObject) continue;
      // A hit on a child of the gauge counts as a hit on the gauge. Hidden or empty gauges are
      // passed over and the search goes on with the next hit.
      auto* gauge = hit.gameObject->GetComponentInParent<SmoothGauge>();
      if (!engine::IsAlive(gauge) || !gauge->isShown || gauge->current <= 0) continue;
      // The gauge does not know its slot, so the key is found by comparing pointers. A gauge that
      // belongs to no enemy panel, such as an ally's, matches nothing.
      for (const auto& [key, panel] : panelByKey_) {
        if (panel.get() != gauge) continue;
        SelectTargetByKey(key);
        return;
      }
    }
    // A click on the interface never reaches the units behind it.
    return;
  }
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  const engine::Vector3 point = camera->ScreenToWorldPoint(engine::Vector3(mouse.x, mouse.y, 0.0f));
  for (const auto& [key, unit] : enemyUnits_) {
    if (!unit) continue;
    // Fallen enemies are skipped by their record's hp, so one that still lies on the field does
    // not catch a tap meant for another unit at the same spot.
    const int i = IndexOfEnemy(key);
    if (i < 0 || i >= static_cast<int>(roster_.enemies.size()) ||
        roster_.enemies[static_cast<std::size_t>(i)].hp < 1)
      continue;
    auto* collider = unit->GetComponent<engine::Collider2D>();
    if (engine::IsAlive(collider) && collider->OverlapPoint(engine::Vector2(point.x, point.y))) {
      SelectTargetByKey(key);
      return;
    }
    // Renderer bounds are tried when the collider is absent or misses the point. Each unit gets
    // both tests before the next one is looked at, so where units overlap the first match in map
    // order wins.
    for (engine::Renderer* renderer : unit->GetComponentsInChildren<engine::Renderer>()) {
      if (engine::IsAlive(renderer) && renderer->bounds().Contains(point)) {
        SelectTargetByKey(key);
        return;
      }
    }
  }
}

void BattleController::ReturnActorToIdle(const engine::Ref<UnitActor>& actor) {
  if (!actor || !actor->canAnimate) return;
  if (actor->IsPlayingList()) {
    // Its clips were cut off: the list's end puts the unit and its look back, without its caller.
    actor->CancelAnimationList();
    actor->OnAnimationFinished();
    return;
  }
  actor->ReturnHome();
  actor->RestorePose();
  actor->PlayAnimation(UnitActionType::Idle);
}

// Drops whatever was playing, puts controls and actors back to rest and asks the server for the
// present state. It does nothing before set-up is complete or after the end.
void BattleController::Resync() {
  if (state_ == BattleState::NotSetUp || state_ == BattleState::SettingUp || HasEnded()) return;
  // Playback routines stop before the actors are put back; otherwise a routine still running could
  // move them again or finish an action of the abandoned turn.
  StopAllCoroutines();
  countdownRoutine_ = {};
  // The delayed calls are cancelled by name, as they were started with Invoke and not as
  // coroutines. A turn retry left pending could ask for a second reply beside this one.
  CancelInvoke(std::string(kTimeUpMethod));
  CancelInvoke(std::string(kTurnRetryMethod));
  timeUpPending_ = false;
  passingTurn_ = false;
  if (BattleApiClient::Instance) BattleApiClient::Instance->StopAllCoroutines();
  StopTurnTimer();
  ClearTurnReply();
  ResetHits();
  // Has to be set before the request, because OnResyncReply accepts a reply only while the state
  // is Busy.
  state_ = BattleState::Busy;
  if (turnPanel) turnPanel->SetActive(false);
  skillBar->SetAllInteractable(false);
  actionMenu->SetInteractable(false);
  HideTargetMarkers();
  if (combatTexts) combatTexts->ReleaseAll();
  ReturnActorToIdle(playerActor_);
  for (const auto& [key, actor] : enemyActors_) ReturnActorToIdle(actor);
  for (const auto& [index, actor] : allyActors_) ReturnActorToIdle(actor);
  if (!BattleApiClient::Instance) {
    engine::Debug::LogError(std::string(kResyncErrorPrefix) + std::string(kNoActionClientText));
    return;
  }
  // The controller may be gone when the reply arrives, so the callback holds a Ref and tests it.
  engine::Ref<BattleController> self(this);
  BattleApiClient::Instance->FetchTurn(battleId_, [self](const TurnReply& reply) {
    if (self) self->OnResyncReply(reply);
  });
}

void BattleController::OnResyncReply(const TurnReply& reply) {
  if (state_ != BattleState::Busy) {
    engine::Debug::LogWarning(kStaleReplyLog);
    return;
  }
  if (!reply.success) {
    engine::Debug::LogError(std::string(kResyncErrorPrefix) + reply.message);
    return;
  }
  // A finished battle goes straight to its ending; none of the reply's unit states are applied.
  if (reply.status == protocol::kVictoryStatus) {
    Victory();
    return;
  }
  if (reply.status == protocol::kDefeatStatus) {
    Defeat();
    return;
  }
  if (reply.playerState) {
    roster_.playerHp = reply.playerState->hp;
    roster_.playerEnergy = reply.playerState->energy;
    if (reply.playerState->statuses && roster_.playerData)
      roster_.playerData->statuses = *reply.playerState->statuses;
  }
  // Runs even without a player state in the reply, so the bars at least match the roster again.
  statusBars->SetHp(roster_.playerHp);
  statusBars->SetEnergyValue(roster_.playerEnergy);
  // Records and gauges change in the same pass, unlike after a turn reply, since no actions will
  // be played to lead the gauges there.
  for (const EnemyState& entry : reply.enemyStates) {
    const int i = IndexOfEnemy(entry.slotKey);
    if (i >= 0) roster_.enemies[static_cast<std::size_t>(i)].hp = entry.hp;
    auto panel = panelByKey_.find(entry.slotKey);
    if (panel == panelByKey_.end() || !panel->second) continue;
    panel->second->SetValue(entry.hp);
    if (entry.alive) continue;
    panel->second->SetEmpty();
    if (actionTrack) actionTrack->HideIcon(entry.slotKey);
    if (UnitActor* actor = FindActor(entry.slotKey); engine::IsAlive(actor) && actor->canAnimate)
      actor->PlayDeath();
  }
  if (!reply.skillStates.empty() && roster_.playerData) {
    roster_.playerData->skills = reply.skillStates;
    skillBar->ApplyCooldowns(roster_.playerData->skills);
  }
  for (const AllyState& entry : reply.allyStates) {
    const engine::Ref<SmoothGauge>& gauge = entry.index == 0 ? allyPanel0 : allyPanel1;
    if (!gauge) continue;
    gauge->SetValue(entry.hp);
    if (entry.alive) continue;
    gauge->SetEmpty();
    if (actionTrack) actionTrack->HideAllyIcon(entry.index);
    if (UnitActor* actor = FindActorByIndex(entry.index); engine::IsAlive(actor) && actor->canAnimate)
      actor->PlayDeath();
  }
  if (roster_.playerData) {
    roster_.playerData->hp = roster_.playerHp;
    roster_.playerData->energy = roster_.playerEnergy;
  }
  // Must come before BeginPlayerTurn, which asks the clock for the seconds of the turn.
  clock_.MarkReply(engine::Time::realtimeSinceStartup(), reply.turnSeconds);
  // Needs the enemy hp written above. The state is still Busy, so no marker appears yet;
  // BeginPlayerTurn shows it.
  EnsureTargetAlive();
  // The hp held back for hits still to be played are dropped, because those hits were cut off.
  roster_.enemyHpByKey.clear();
  if (actionTrack) {
    actionTrack->Pause();
    // The track waits on the player's key until the player's turn ends.
    actionTrack->pendingKey = std::string(kPlayerKey);
  }
  BeginPlayerTurn(-1.0f);
}

}  // namespace tessivane::battle
