#pragma once
// What the battle screen reads out of the units' records: speeds, maximum health and energy, and the
// enemy-shaped record an ally's panel is set up from.

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "tessivane/battle/BattleRecords.h"
#include "tessivane/battle/Protocol.h"

namespace tessivane::battle {

// 0 for a record without stats.
inline int SpeedOf(const EnemyUnitData& unit) { return unit.stats ? unit.stats->speed : 0; }
inline int SpeedOf(const AllyUnitData& unit) { return unit.stats ? unit.stats->speed : 0; }
inline int SpeedOf(const PlayerUnitData& unit) { return unit.stats ? unit.stats->speed : 0; }
inline int MaxHpOf(const EnemyUnitData& unit) { return unit.stats ? unit.stats->maxHp : 0; }

// The panel record of ally `index`: the two stats records order their first eleven members apart.
inline EnemyUnitData AllyPanelRecord(const AllyUnitData& ally, int index) {
  EnemyUnitData record;
  record.definitionId = ally.id;
  record.name = ally.name;
  record.slotKey = std::string(kAllyKeyPrefix) + std::to_string(index);
  record.level = ally.level;
  record.hp = ally.hp;
  record.energy = ally.energy;
  if (ally.stats) record.stats = ToUnitStats(*ally.stats);
  return record;
}

// The decimal index after `prefix` in a unit key or server id ("partner_1", "enemy_2"); none when
// the key does not begin with the prefix or the rest is not a whole number.
inline std::optional<int> IndexAfterPrefix(std::string_view key, std::string_view prefix) {
  if (!key.starts_with(prefix)) return std::nullopt;
  const std::string_view digits = key.substr(prefix.size());
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace tessivane::battle
