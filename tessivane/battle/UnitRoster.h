#pragma once
// UnitRoster: the battle's units as the server last described them: the player's record with its
// current hit points and energy, the enemies and allies, the chosen target, and the enemies' hit
// points shown while a turn reply plays.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessivane/battle/BattleRecords.h"

namespace tessivane::battle {

class UnitRoster {
 public:
  std::optional<PlayerUnitData> playerData;
  std::vector<EnemyUnitData> enemies;
  std::vector<AllyUnitData> allies;
  int playerHp = 0;
  int playerEnergy = 0;
  // Index into `enemies` of the chosen target, -1 for none.
  int selectedTarget = -1;
  // Enemy hit points by slot key while a turn reply plays.
  std::map<std::string, int, std::less<>> enemyHpByKey;

  // The units of a start reply; the player's hit points and energy from its record.
  void Assign(const BattleSetupReply& reply);

  int IndexOfEnemy(std::string_view slotKey) const;
  // The slot key of enemy `index`, kEnemySlotKey0 outside the list.
  std::string GetEnemySlotKey(int index) const;
  bool IsEnemyAlive(int index) const;

  // The first living enemy in slot order, else the first living one in list order; -1 for none.
  int DefaultTarget() const;
  // Chooses the living enemy of `slotKey`; false (nothing changes) when there is none.
  bool SelectTarget(std::string_view slotKey);
  // Keeps a living chosen target, else chooses the default one; true when the choice changed.
  bool KeepTargetAlive();

  // The shown hit points start as the records' for every enemy.
  void HoldEnemyHp();
  // The hp an enemy's gauge shows while a turn reply plays (the record's hp without one; 0 for none).
  int GetShownEnemyHp(std::string_view slotKey) const;
  // One shown hit: lowers the held hit points of the enemy, never below zero.
  void LowerShownEnemyHp(std::string_view slotKey, int damage);
  // The hit points a unit has by its records: the player's for the player's key or none, an ally's
  // by its key, else an enemy's by its slot key; none for a unit not in the roster.
  std::optional<int> RecordedHp(std::string_view key) const;
};

}  // namespace tessivane::battle
