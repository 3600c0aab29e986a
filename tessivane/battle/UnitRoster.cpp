/*
 * Holds the units of the last start reply and answers questions about them by slot key or list
 * index. Assign fills the records; target choice then works on enemy indexes, with -1 for none.
 * HoldEnemyHp copies the enemies' hit points into a separate map, which shown hits lower without
 * touching the records.
 */
#include "tessivane/battle/UnitRoster.h"

#include <algorithm>

#include "tessivane/battle/Protocol.h"
#include "tessivane/battle/RecordReading.h"

namespace tessivane::battle {

// A reply without a player record leaves the former hit points and energy; selectedTarget and the
// held hit points aren't touched either way.
void UnitRoster::Assign(const BattleSetupReply& reply) {
  playerData = reply.player;
  enemies = reply.enemies;
  allies = reply.allies;
  if (playerData) {
    playerHp = playerData->hp;
    playerEnergy = playerData->energy;
  }
}

int UnitRoster::IndexOfEnemy(std::string_view slotKey) const {
  for (std::size_t i = 0; i < enemies.size(); ++i)
    if (enemies[i].slotKey == slotKey) return static_cast<int>(i);
  return -1;
}

std::string UnitRoster::GetEnemySlotKey(int index) const {
  if (index < 0 || index >= static_cast<int>(enemies.size())) return std::string(kEnemySlotKey0);
  return enemies[static_cast<std::size_t>(index)].slotKey;
}

// Accepts -1, so results of IndexOfEnemy can be passed in unchecked.
bool UnitRoster::IsEnemyAlive(int index) const {
  return index >= 0 && index < static_cast<int>(enemies.size()) && enemies[static_cast<std::size_t>(index)].hp > 0;
}

// Slot order wins over list order: with slots 2, 0, 1 listed and slot 0 dead, slot 1 at index 2 is
// chosen.
int UnitRoster::DefaultTarget() const {
  for (std::string_view key : {kEnemySlotKey0, kEnemySlotKey1, kEnemySlotKey2})
    if (const int i = IndexOfEnemy(key); IsEnemyAlive(i)) return i;
  for (std::size_t i = 0; i < enemies.size(); ++i)
    if (enemies[i].hp > 0) return static_cast<int>(i);
  return -1;
}

bool UnitRoster::SelectTarget(std::string_view slotKey) {
  const int i = IndexOfEnemy(slotKey);
  if (!IsEnemyAlive(i)) return false;
  selectedTarget = i;
  return true;
}

// Also returns true when no enemy lives and the choice is -1 again.
bool UnitRoster::KeepTargetAlive() {
  if (IsEnemyAlive(selectedTarget)) return false;
  selectedTarget = DefaultTarget();
  return true;
}

void UnitRoster::HoldEnemyHp() {
  enemyHpByKey.clear();
  for (const EnemyUnitData& enemy : enemies) enemyHpByKey[enemy.slotKey] = enemy.hp;
}

int UnitRoster::GetShownEnemyHp(std::string_view slotKey) const {
  if (auto shown = enemyHpByKey.find(slotKey); shown != enemyHpByKey.end()) return shown->second;
  const int index = IndexOfEnemy(slotKey);
  return index >= 0 ? enemies[static_cast<std::size_t>(index)].hp : 0;
}

void UnitRoster::LowerShownEnemyHp(std::string_view slotKey, int damage) {
  // An enemy that isn't held is ignored, not added; 20 held less 30 damage gives 0.
  if (auto shown = enemyHpByKey.find(slotKey); shown != enemyHpByKey.end())
    shown->second = std::max(0, shown->second - damage);
}

std::optional<int> UnitRoster::RecordedHp(std::string_view key) const {
  if (key.empty() || key == kPlayerKey) return playerHp;
  if (key.starts_with(kAllyKeyPrefix)) {
    // An ally key whose index can't be read or is out of range gives no value, and is not tried as
    // an enemy key.
    const std::optional<int> index = IndexAfterPrefix(key, kAllyKeyPrefix);
    if (!index || *index < 0 || *index >= static_cast<int>(allies.size())) return std::nullopt;
    return allies[static_cast<std::size_t>(*index)].hp;
  }
  const int index = IndexOfEnemy(key);
  if (index < 0) return std::nullopt;
  return enemies[static_cast<std::size_t>(index)].hp;
}

}  // namespace tessivane::battle
