// The battle controller's unit states from the server's replies, and the unit lookups. The replies
// carry the states the server decided; these write them into the records, gauges, track and actors.

#include <algorithm>

#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/RecordReading.h"

namespace tessivane::battle {

namespace {

void ShowHp(SmoothGauge& gauge, int hp, bool alive) {
  gauge.SetValue(hp);
  if (!alive) gauge.SetEmpty();
}

// A dead unit's actor plays its death once; one already dead (or without animation) is left alone.
void PlayDeathOf(UnitActor* actor) {
  if (engine::IsAlive(actor) && actor->canAnimate) actor->PlayDeath();
}

}  // namespace

std::string BattleController::GetEnemySlotKey(int index) const {
  if (index < 0 || index >= static_cast<int>(enemies.size())) return std::string(kEnemySlotKey0);
  return enemies[static_cast<std::size_t>(index)].slotKey;
}

UnitActor* BattleController::FindActor(std::string_view key) const {
  auto found = enemyActors.find(key);
  return found != enemyActors.end() ? found->second.get() : nullptr;
}

UnitActor* BattleController::FindActorByIndex(int index) const {
  auto found = allyActors.find(index);
  return found != allyActors.end() ? found->second.get() : nullptr;
}

int BattleController::GetShownEnemyHp(std::string_view slotKey) const {
  if (auto shown = enemyHpByKey.find(slotKey); shown != enemyHpByKey.end()) return shown->second;
  const int index = IndexOfEnemy(slotKey);
  return index >= 0 ? enemies[static_cast<std::size_t>(index)].hp : 0;
}

void BattleController::ApplyHitOnEnemy(std::string_view slotKey, int damage, bool defeated) {
  if (auto shown = enemyHpByKey.find(slotKey); shown != enemyHpByKey.end())
    shown->second = std::max(0, shown->second - damage);
  auto panel = panelByKey.find(slotKey);
  if (panel == panelByKey.end()) return;
  if (panel->second) ShowHp(*panel->second, GetShownEnemyHp(slotKey), !defeated);
  if (!defeated) return;
  if (actionTrack) actionTrack->HideIcon(slotKey);
  PlayDeathOf(FindActor(slotKey));
}

void BattleController::ApplyTurnReplyStates(const TurnReply& reply) {
  if (reply.playerState) {
    playerHp = reply.playerState->hp;
    playerEnergy = reply.playerState->energy;
    if (statusBars) statusBars->SetEnergyValue(playerEnergy);
  }
  for (const EnemyState& entry : reply.enemyStates)
    if (const int i = IndexOfEnemy(entry.slotKey); i >= 0) enemies[static_cast<std::size_t>(i)].hp = entry.hp;
  if (!reply.skillStates.empty() && playerData) {
    playerData->skills = reply.skillStates;
    if (skillBar) skillBar->ApplyCooldowns(playerData->skills);
  }
}

void BattleController::ApplyEnemyStates(const TurnReply& reply) { ShowEnemyStates(reply.enemyStates); }

void BattleController::ApplyActionResults(const ActionReply& reply) { ShowEnemyStates(reply.enemyStates); }

void BattleController::ShowEnemyStates(const std::vector<EnemyState>& states) {
  for (const EnemyState& entry : states) {
    auto panel = panelByKey.find(entry.slotKey);
    if (panel == panelByKey.end()) continue;
    if (panel->second) ShowHp(*panel->second, entry.hp, entry.alive);
    if (entry.alive) continue;
    if (actionTrack) actionTrack->HideIcon(entry.slotKey);
    PlayDeathOf(FindActor(entry.slotKey));
  }
}

void BattleController::RefreshAllyPanels() {
  if (!turnReply) return;
  for (const AllyState& entry : turnReply->allyStates) {
    if (SmoothGauge* panel = AllyPanel(entry.index); engine::IsAlive(panel)) {
      ShowHp(*panel, entry.hp, entry.alive);
      if (!entry.alive) {
        if (actionTrack) actionTrack->HideAllyIcon(entry.index);
        PlayDeathOf(FindActorByIndex(entry.index));
      }
    }
    if (entry.index >= 0 && entry.index < static_cast<int>(allies.size())) {
      allies[static_cast<std::size_t>(entry.index)].hp = entry.hp;
      allies[static_cast<std::size_t>(entry.index)].energy = entry.energy;
    }
  }
}

void BattleController::ApplyActionReplyStates(const ActionReply& reply) {
  if (reply.playerState) {
    playerHp = reply.playerState->hp;
    playerEnergy = reply.playerState->energy;
    if (reply.playerState->statuses && playerData) playerData->statuses = *reply.playerState->statuses;
  }
  for (const EnemyState& entry : reply.enemyStates)
    if (const int i = IndexOfEnemy(entry.slotKey); i >= 0) enemies[static_cast<std::size_t>(i)].hp = entry.hp;
  if (!playerData) return;
  if (!reply.skillStates.empty()) {
    playerData->skills = reply.skillStates;
    if (skillBar) skillBar->ApplyCooldowns(playerData->skills);
  }
  playerData->energy = playerEnergy;
  playerData->hp = playerHp;
}

}  // namespace tessivane::battle
