// The battle controller's unit states from the server's replies, and the unit lookups. The replies
// carry the states the server decided; these write them into the records, gauges, track and actors.

#include <algorithm>

#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/RecordReading.h"

namespace tessivane::battle {

namespace {

// The server's alive flag decides over the number: a reply with hp 3 and alive false sets the
// gauge to 3 and then empties it, so a dead unit does not keep a sliver of health.
void ShowHp(SmoothGauge& gauge, int hp, bool alive) {
  gauge.SetValue(hp);
  if (!alive) gauge.SetEmpty();
}

// A dead unit's actor plays its death once; one already dead (or without animation) is left alone.
void PlayDeathOf(UnitActor* actor) {
  if (engine::IsAlive(actor) && actor->canAnimate) actor->PlayDeath();
}

}  // namespace

// Gives null for a key without an actor, as do the lookups below for their maps. The pointer is
// borrowed from the map's Ref, so callers test it before use.
UnitActor* BattleController::FindActor(std::string_view key) const {
  auto found = enemyActors_.find(key);
  return found != enemyActors_.end() ? found->second.get() : nullptr;
}

engine::GameObject* BattleController::EnemyUnit(std::string_view slotKey) const {
  auto found = enemyUnits_.find(slotKey);
  return found != enemyUnits_.end() ? found->second.get() : nullptr;
}

engine::GameObject* BattleController::EnemyVisual(std::string_view slotKey) const {
  auto found = enemyVisuals_.find(slotKey);
  return found != enemyVisuals_.end() ? found->second.get() : nullptr;
}

engine::GameObject* BattleController::AllyUnit(int index) const {
  auto found = allyUnits_.find(index);
  return found != allyUnits_.end() ? found->second.get() : nullptr;
}

engine::GameObject* BattleController::AllyVisual(int index) const {
  auto found = allyVisuals_.find(index);
  return found != allyVisuals_.end() ? found->second.get() : nullptr;
}

// Counts map entries and leaves the visuals out: a player, two enemies and one ally give 4.
std::size_t BattleController::UnitCount() const {
  return (playerUnit_ ? 1u : 0u) + enemyUnits_.size() + allyUnits_.size();
}

// The player comes first, then enemies and allies in their maps' order; Refs that no longer hold
// an actor are skipped, so the result can be shorter than UnitCount.
std::vector<UnitActor*> BattleController::Actors() const {
  std::vector<UnitActor*> actors;
  if (playerActor_) actors.push_back(playerActor_.get());
  for (const auto& [key, actor] : enemyActors_)
    if (actor) actors.push_back(actor.get());
  for (const auto& [index, actor] : allyActors_)
    if (actor) actors.push_back(actor.get());
  return actors;
}

UnitActor* BattleController::FindActorByIndex(int index) const {
  auto found = allyActors_.find(index);
  return found != allyActors_.end() ? found->second.get() : nullptr;
}

// Works on the shown hp, which is kept apart from the hp in the enemy's record. It is lowered
// before the gauge reads it back. A slot without a panel entry stops here, so its icon and death
// animation are not reached either.
void BattleController::ApplyHitOnEnemy(std::string_view slotKey, int damage, bool defeated) {
  roster_.LowerShownEnemyHp(slotKey, damage);
  auto panel = panelByKey_.find(slotKey);
  if (panel == panelByKey_.end()) return;
  if (panel->second) ShowHp(*panel->second, roster_.GetShownEnemyHp(slotKey), !defeated);
  if (!defeated) return;
  if (actionTrack) actionTrack->HideIcon(slotKey);
  PlayDeathOf(FindActor(slotKey));
}

// Writes the outcome into the records before the reply's actions are played. OnTurnReply therefore
// calls HoldEnemyHp first. Only the energy bar and cooldowns change on screen here;
// ConsumeTurnReply moves the hp bar and enemy gauges when the turn reaches the player.
void BattleController::ApplyTurnReplyStates(const TurnReply& reply) {
  if (reply.playerState) {
    roster_.playerHp = reply.playerState->hp;
    roster_.playerEnergy = reply.playerState->energy;
    if (statusBars) statusBars->SetEnergyValue(roster_.playerEnergy);
  }
  for (const EnemyState& entry : reply.enemyStates)
    if (const int i = IndexOfEnemy(entry.slotKey); i >= 0)
      roster_.enemies[static_cast<std::size_t>(i)].hp = entry.hp;
  // An empty list means no news about skills, so the ones already held stay.
  if (!reply.skillStates.empty() && roster_.playerData) {
    roster_.playerData->skills = reply.skillStates;
    if (skillBar) skillBar->ApplyCooldowns(roster_.playerData->skills);
  }
}

void BattleController::ApplyEnemyStates(const TurnReply& reply) { ShowEnemyStates(reply.enemyStates); }

void BattleController::ApplyActionResults(const ActionReply& reply) { ShowEnemyStates(reply.enemyStates); }

// Touches the panels, track and actors but no record. It shows the entry's own hp, not the shown
// hp that ApplyHitOnEnemy lowers step by step, so a gauge lands on the server's final value
// whatever was played before.
void BattleController::ShowEnemyStates(const std::vector<EnemyState>& states) {
  for (const EnemyState& entry : states) {
    auto panel = panelByKey_.find(entry.slotKey);
    if (panel == panelByKey_.end()) continue;
    if (panel->second) ShowHp(*panel->second, entry.hp, entry.alive);
    if (entry.alive) continue;
    if (actionTrack) actionTrack->HideIcon(entry.slotKey);
    PlayDeathOf(FindActor(entry.slotKey));
  }
}

// Reads the held turn reply, so it has to run before that reply is cleared; the Finish methods
// call it ahead of EndUnitTurn for this reason.
void BattleController::RefreshAllyPanels() {
  if (!turnReply_) return;
  for (const AllyState& entry : turnReply_->allyStates) {
    if (SmoothGauge* panel = AllyPanel(entry.index); engine::IsAlive(panel)) {
      ShowHp(*panel, entry.hp, entry.alive);
      if (!entry.alive) {
        if (actionTrack) actionTrack->HideAllyIcon(entry.index);
        PlayDeathOf(FindActorByIndex(entry.index));
      }
    }
    // The record is updated even when the ally has no panel. The index comes from the reply and is
    // checked before it is used: with two allies, 0 and 1 are written and 2 is ignored.
    if (entry.index >= 0 && entry.index < static_cast<int>(roster_.allies.size())) {
      roster_.allies[static_cast<std::size_t>(entry.index)].hp = entry.hp;
      roster_.allies[static_cast<std::size_t>(entry.index)].energy = entry.energy;
    }
  }
}

// Updates the records after the player's own action; the enemy gauges are left to
// ApplyActionResults. Statuses are replaced only when the reply carries them.
void BattleController::ApplyActionReplyStates(const ActionReply& reply) {
  if (reply.playerState) {
    roster_.playerHp = reply.playerState->hp;
    roster_.playerEnergy = reply.playerState->energy;
    if (reply.playerState->statuses && roster_.playerData)
      roster_.playerData->statuses = *reply.playerState->statuses;
  }
  for (const EnemyState& entry : reply.enemyStates)
    if (const int i = IndexOfEnemy(entry.slotKey); i >= 0)
      roster_.enemies[static_cast<std::size_t>(i)].hp = entry.hp;
  if (!roster_.playerData) return;
  if (!reply.skillStates.empty()) {
    roster_.playerData->skills = reply.skillStates;
    if (skillBar) skillBar->ApplyCooldowns(roster_.playerData->skills);
  }
  // The player's data holds a second copy of hp and energy. It is brought level even when the
  // reply had no player state.
  roster_.playerData->energy = roster_.playerEnergy;
  roster_.playerData->hp = roster_.playerHp;
}

}  // namespace tessivane::battle
