/*
 * Brings a battle screen from scene load to a running action track and ties it to its widgets'
 * events. Awake claims the scene's instance and indexes the enemy panels by slot key; Start
 * subscribes, then passes the loader's reply to Setup. Setup fills the roster first, because the
 * bars, panels, track and units are all built from it. It ends in the Busy state with input
 * disabled, and play continues from the track's ready event. Pause and focus callbacks only raise
 * a flag that Update acts on.
 */
#include "tessivane/battle/BattleController.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Debug.h"
#include "tessivane/battle/BattleDataLoader.h"
#include "tessivane/battle/RecordReading.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/core/Singleton.h"

namespace tessivane::battle {

using engine::Debug;

namespace {

void Hide(const engine::Ref<engine::GameObject>& object) {
  if (object) object->SetActive(false);
}

void Hide(const engine::Ref<SmoothGauge>& panel) {
  if (panel) panel->Hide();
}

}  // namespace

void BattleController::Awake() {
  // When the claim fails, the panel map stays empty and the instance is left as it was.
  if (!core::ClaimSingleton(this, instance_, core::Lifetime::Scene)) return;
  panelByKey_.clear();
  panelByKey_.emplace(std::string(kEnemySlotKey0), enemyPanel0);
  panelByKey_.emplace(std::string(kEnemySlotKey1), enemyPanel1);
  panelByKey_.emplace(std::string(kEnemySlotKey2), enemyPanel2);
}

void BattleController::Start() {
  Subscribe();
  Hide(resultPanel);
  Hide(turnPanel);
  Hide(enemyPanel1);
  Hide(enemyPanel2);
  // Taken, so that a later visit of the battle scene cannot replay this battle.
  std::optional<BattleSetupReply> reply;
  // Without a loader or a successful reply, Setup is not called and the state stays NotSetUp, so
  // Update ignores taps.
  if (BattleDataLoader::Instance) reply = BattleDataLoader::Instance->TakeLastReply();
  if (!reply || !reply->success) {
    Debug::LogWarning(kNoStartReplyWarning);
    return;
  }
  Setup(*reply);
}

void BattleController::Update() {
  if (resyncPending_) {
    // Cleared before the call, so a request raised during Resync is kept for the next frame.
    // Regaining focus and unpausing between two updates leads to one Resync, not two.
    resyncPending_ = false;
    Resync();
  }
  // The state is read after a possible Resync, so a tap counts only if it is still the player's
  // turn then.
  if (state_ == BattleState::PlayerTurn && engine::Input::GetMouseButtonDown(0)) HandleTap();
}

void BattleController::OnDestroy() {
  Unsubscribe();
  // Only the registered controller clears the reference; destroying another one leaves the live
  // instance in place.
  if (instance_.get() == this) instance_ = nullptr;
}

void BattleController::OnApplicationPause(bool paused) {
  if (!paused) resyncPending_ = true;
}

void BattleController::OnApplicationFocus(bool focused) {
  if (focused) resyncPending_ = true;
}

void BattleController::Subscribe() {
  if (skillBar) skillBar->SkillClicked.Add(this, &BattleController::OnSkill);
  if (actionMenu) {
    actionMenu->AttackClicked.Add(this, &BattleController::OnAttack);
    actionMenu->EnergyClicked.Add(this, &BattleController::OnEnergyAction);
    actionMenu->StanceClicked.Add(this, &BattleController::OnStanceAction);
    actionMenu->ItemClicked.Add(this, &BattleController::OnItemMenu);
    actionMenu->RetreatConfirmed.Add(this, &BattleController::OnRetreat);
  }
}

void BattleController::Unsubscribe() {
  // Subscribe has no counterpart for this handler: BuildTrack adds it during set-up.
  if (actionTrack) actionTrack->OnReady.Remove(this, &BattleController::OnTrackReady);
  if (skillBar) skillBar->SkillClicked.Remove(this, &BattleController::OnSkill);
  if (actionMenu) {
    actionMenu->AttackClicked.Remove(this, &BattleController::OnAttack);
    actionMenu->EnergyClicked.Remove(this, &BattleController::OnEnergyAction);
    actionMenu->StanceClicked.Remove(this, &BattleController::OnStanceAction);
    actionMenu->ItemClicked.Remove(this, &BattleController::OnItemMenu);
    actionMenu->RetreatConfirmed.Remove(this, &BattleController::OnRetreat);
  }
}

void BattleController::Setup(const BattleSetupReply& reply) {
  if (!reply.success) {
    Debug::LogError(std::string(kSetupFailedPrefix) + reply.message);
    return;
  }
  state_ = BattleState::SettingUp;
  battleId_ = reply.battleId;
  roster_.Assign(reply);
  // Must come before the steps below, which dereference playerData. On this exit the state remains
  // SettingUp.
  if (!roster_.playerData) {
    // The set-up cannot go on without the player's unit.
    Debug::LogError(std::string(kSetupFailedPrefix) + std::string(kNoPlayerText));
    return;
  }
  ClearTurnReply();
  ApplyBackground();
  RefreshStatusBars();
  SetupEnemyPanels();
  RefreshSkillBar();
  BuildTrack();
  SetupAllyPanels();
  // Units and portraits of an earlier set-up go before new ones are made. BuildPortraits has to
  // follow, since clearing the units also frees the portraits.
  ClearUnits();
  SpawnPlayer();
  SpawnEnemies();
  SpawnAllies();
  BuildPortraits();
  SelectDefaultTarget();
  state_ = BattleState::Busy;
  Hide(targetMarker0);
  Hide(targetMarker1);
  Hide(targetMarker2);
  Hide(turnPanel);
  skillBar->SetAllInteractable(false);
  actionMenu->SetInteractable(false);
  // A track that already has a pending key is not set running here.
  if (actionTrack && !actionTrack->HasPendingKey()) actionTrack->running = true;
}

void BattleController::ApplyBackground() {
  if (!backgroundRenderer) return;
  engine::Sprite* sprite = nullptr;
  if (BattleDataLoader::Instance) sprite = BattleDataLoader::Instance->BackgroundSprite();
  // Falls back to the default when there is no loader or its sprite is not alive. If neither
  // sprite is usable, the renderer keeps the one it has.
  if (!engine::IsAlive(sprite)) sprite = defaultBackground.get();
  if (engine::IsAlive(sprite)) backgroundRenderer->sprite = sprite;
}

void BattleController::RefreshStatusBars() {
  statusBars->Setup(*roster_.playerData);
  statusBars->SetHpImmediate(roster_.playerHp);
  statusBars->SetEnergy(roster_.playerEnergy);
}

void BattleController::SetupEnemyPanels() {
  Hide(enemyPanel0);
  Hide(enemyPanel1);
  Hide(enemyPanel2);
  for (const EnemyUnitData& enemy : roster_.enemies) {
    auto panel = panelByKey_.find(enemy.slotKey);
    // An enemy whose slot key matches no panel is skipped; panels without an enemy stay hidden
    // from the calls above.
    if (panel != panelByKey_.end() && panel->second) panel->second->Setup(enemy);
  }
}

void BattleController::RefreshSkillBar() {
  skillBar->SetSkills(roster_.playerData->skills);
  skillBar->RefreshAffordability(roster_.playerEnergy);
}

void BattleController::BuildTrack() {
  if (!actionTrack) return;
  actionTrack->Rebuild(SpeedOf(*roster_.playerData), &roster_.enemies);
  // Removing first keeps a repeated Setup from registering the handler twice, which would handle
  // one ready event two times.
  actionTrack->OnReady.Remove(this, &BattleController::OnTrackReady);
  actionTrack->OnReady.Add(this, &BattleController::OnTrackReady);
}

SmoothGauge* BattleController::PanelOf(std::string_view slotKey) const {
  auto panel = panelByKey_.find(slotKey);
  // Null both for an unknown key and for a slot whose panel reference is empty.
  return panel != panelByKey_.end() ? panel->second.get() : nullptr;
}

SmoothGauge* BattleController::AllyPanel(int index) const {
  return index != 0 ? allyPanel1.get() : allyPanel0.get();
}

void BattleController::SetupAllyPanels() {
  Hide(allyPanel0);
  Hide(allyPanel1);
  if (actionTrack) actionTrack->ShowAllies(&roster_.allies);
  for (std::size_t i = 0; i < roster_.allies.size(); ++i) {
    SmoothGauge* panel = AllyPanel(static_cast<int>(i));
    if (panel == nullptr) continue;
    // With three allies, index 0 fills allyPanel0, index 1 fills allyPanel1, and index 2 then
    // overwrites allyPanel1.
    panel->Setup(AllyPanelRecord(roster_.allies[i], static_cast<int>(i)));
  }
}

void BattleController::ResetHits() {
  // The hits and their target are dropped together, so no target outlives the strike it was armed
  // for.
  hits_.Reset();
  hitTarget_ = nullptr;
}

void BattleController::ClearTurnReply() {
  // The reply, its index and its flags describe one held reply and are reset as a unit; a leftover
  // index would start the next reply partway through its actions.
  turnReply_.reset();
  turnReplyIndex_ = 0;
  hasTurnReply_ = false;
  playerEffectsPlayed_ = false;
  roster_.enemyHpByKey.clear();
}

}  // namespace tessivane::battle
