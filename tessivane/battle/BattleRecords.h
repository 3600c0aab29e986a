#pragma once
// The battle server's reply records: the start, turn, action and finish replies and everything nested
// in them, read with the engine JSON utility. Fields are in the order of the replies' members; JSON
// members are the field names. Members the server sends but no part of the client reads are left out.
//
// Choices where a reply may lack a member:
// - A list member that is absent (or null) reads as an empty list.
// - A record the battle tests for is optional: the player, each unit's stats, an action's result, a
//   reply's player state, the finish reply's rewards and a reward item's look.
// - PlayerState::statuses is optional too: absent means "unchanged", an empty list clears them.

#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "tessivane/appearance/LookRecords.h"

namespace tessivane::battle {

// The player's stats: the maximum hit points and energy, and the speed on the action-time track.
struct PlayerStats {
  int maxHp = 0;
  int maxEnergy = 0;
  int power = 0;
  int speed = 0;
};
ENGINE_JSON_RECORD(PlayerStats, maxHp, maxEnergy, power, speed)

// An enemy's stats, and the stats the controller builds for an ally's panel.
struct UnitStats {
  int maxHp = 0;
  int maxEnergy = 0;
  int attack = 0;
  int speed = 0;
  int defence = 0;
  int critRate = 0;
  int critDamage = 0;
  int dodge = 0;
  int accuracy = 0;
  int resistance = 0;
  int counterRate = 0;
};
ENGINE_JSON_RECORD(UnitStats, maxHp, maxEnergy, attack, speed, defence, critRate, critDamage, dodge, accuracy,
                   resistance, counterRate)

// An ally's stats: the same values as UnitStats in the order the server sends an ally's.
struct AllyStats {
  int maxHp = 0;
  int maxEnergy = 0;
  int attack = 0;
  int speed = 0;
  int critDamage = 0;
  int dodge = 0;
  int defence = 0;
  int critRate = 0;
  int resistance = 0;
  int accuracy = 0;
  int counterRate = 0;
};
ENGINE_JSON_RECORD(AllyStats, maxHp, maxEnergy, attack, speed, critDamage, dodge, defence, critRate, resistance,
                   accuracy, counterRate)

// The ally's stats as an ally panel's UnitStats.
inline UnitStats ToUnitStats(const AllyStats& ally) {
  UnitStats stats;
  stats.maxHp = ally.maxHp;
  stats.maxEnergy = ally.maxEnergy;
  stats.attack = ally.attack;
  stats.speed = ally.speed;
  stats.defence = ally.defence;
  stats.critRate = ally.critRate;
  stats.critDamage = ally.critDamage;
  stats.dodge = ally.dodge;
  stats.accuracy = ally.accuracy;
  stats.resistance = ally.resistance;
  stats.counterRate = ally.counterRate;
  return stats;
}

// A skill of the player.
struct SkillData {
  std::string skillId;  // the skill action's argument and the name of its sequence asset
  std::string skillText;
  int valueA = 0;
  int valueB = 0;
  int energyCost = 0;
  bool costsHp = false;  // also needs hit points above 5 % of the maximum
  int valueC = 0;
  int cooldown = 0;  // turns left before it can be used again
};
ENGINE_JSON_RECORD(SkillData, skillId, skillText, valueA, valueB, energyCost, costsHp, valueC, cooldown)

// A status or a side effect of an action.
struct EffectEntry {
  std::string kind;
  std::string type;
  std::string label;
  bool positive = false;
  int turnsLeft = 0;  // a status counts while this is above 0
  bool isWord = false;
  std::string wordKind;
  std::string targetKey;
  int amount = 0;
};
ENGINE_JSON_RECORD(EffectEntry, kind, type, label, positive, turnsLeft, isWord, wordKind, targetKey, amount)

// One turn's effect of a status on the unit that carries it.
struct StatusTick {
  std::string kind;
  std::string subKind;
  std::string label;
  int amount = 0;
  std::string targetKey;
  int hpAfter = 0;
  int count = 0;
  int restoreAmount = 0;
  bool styleFlag = false;
};
ENGINE_JSON_RECORD(StatusTick, kind, subKind, label, amount, targetKey, hpAfter, count, restoreAmount, styleFlag)

struct PlayerUnitData {
  std::string name;
  std::string colourKey;   // part key of the character's tint
  std::string colourHtml;  // HTML colour text of that tint
  std::string outfitSlot2;
  std::string outfitSlot1;
  std::string outfitSlot3;
  std::string outfitSlot4;
  int level = 0;
  std::optional<PlayerStats> stats;
  int hp = 0;
  int energy = 0;
  std::vector<SkillData> skills;
  std::vector<EffectEntry> statuses;
};
ENGINE_JSON_RECORD(PlayerUnitData, name, colourKey, colourHtml, outfitSlot2, outfitSlot1, outfitSlot3, outfitSlot4,
                   level, stats, hp, energy, skills, statuses)

struct AllyUnitData {
  std::string id;  // its panel's key
  std::string name;
  std::string colourKey;
  std::string colourHtml;
  std::string outfitSlot2;
  std::string outfitSlot1;
  std::string outfitSlot3;
  std::string outfitSlot4;
  int level = 0;
  std::optional<AllyStats> stats;
  int hp = 0;
  int energy = 0;
};
ENGINE_JSON_RECORD(AllyUnitData, id, name, colourKey, colourHtml, outfitSlot2, outfitSlot1, outfitSlot3,
                   outfitSlot4, level, stats, hp, energy)

struct EnemyUnitData {
  std::string definitionId;  // its definition asset's name, and its panel's key
  std::string name;
  std::string slotKey;  // kEnemySlotKey0..2
  int level = 0;
  std::optional<UnitStats> stats;
  int hp = 0;
  // Not sent for enemies; an ally panel's record carries the ally's energy here.
  int energy = 0;
};
ENGINE_JSON_RECORD(EnemyUnitData, definitionId, name, slotKey, level, stats, hp, energy)

struct BattleSetupReply {
  bool success = false;
  std::string message;
  int battleId = 0;
  std::optional<PlayerUnitData> player;
  std::vector<EnemyUnitData> enemies;
  std::vector<AllyUnitData> allies;
};
ENGINE_JSON_RECORD(BattleSetupReply, success, message, battleId, player, enemies, allies)

// One enemy's or ally's action in a turn reply.
struct TurnAction {
  std::string actorKey;  // the acting enemy's slot key
  std::string word;
  int damage = 0;
  bool critical = false;
  bool missed = false;
  std::string targetSide;  // protocol::kAllySide when an ally is the target
  int targetIndex = 0;
  std::string allyKey;  // the acting ally's key
  int allyIndex = 0;
  std::string skillId;
  int energyAmount = 0;
  bool targetDefeated = false;
  bool countered = false;
  int counterDamage = 0;
  std::string targetKey;
  int healAmount = 0;
  int hpCost = 0;
  std::vector<StatusTick> statusTicks;
  std::vector<EffectEntry> effects;
};
ENGINE_JSON_RECORD(TurnAction, actorKey, word, damage, critical, missed, targetSide, targetIndex, allyKey,
                   allyIndex, skillId, energyAmount, targetDefeated, countered, counterDamage, targetKey,
                   healAmount, hpCost, statusTicks, effects)

struct PlayerState {
  int hp = 0;
  int energy = 0;
  std::optional<std::vector<EffectEntry>> statuses;
};
ENGINE_JSON_RECORD(PlayerState, hp, energy, statuses)

struct EnemyState {
  std::string slotKey;
  int hp = 0;
  bool alive = false;
};
ENGINE_JSON_RECORD(EnemyState, slotKey, hp, alive)

struct AllyState {
  int index = 0;
  int hp = 0;
  int energy = 0;
  bool alive = false;
};
ENGINE_JSON_RECORD(AllyState, index, hp, energy, alive)

struct TurnReply {
  bool success = false;
  std::string message;
  std::vector<TurnAction> actions;  // in server order; the turn cycle reorders it in place
  std::optional<PlayerState> playerState;
  std::vector<EnemyState> enemyStates;
  std::vector<AllyState> allyStates;
  std::string status;                  // kVictoryStatus, kDefeatStatus or anything else
  std::vector<SkillData> skillStates;  // replaces the player's skills when not empty
  float turnSeconds = 0.0f;            // the player's time for the coming turn
  std::vector<StatusTick> playerStatusTicks;
};
ENGINE_JSON_RECORD(TurnReply, success, message, actions, playerState, enemyStates, allyStates, status, skillStates,
                   turnSeconds, playerStatusTicks)

struct ActionResult {
  std::string word;  // selects the player's playback sequence
  int damage = 0;
  bool critical = false;
  bool missed = false;
  int targetIndex = 0;  // index into the start reply's enemies
  std::string skillId;
  int hpCost = 0;
  int energyGained = 0;
  bool countered = false;
  int counterDamage = 0;
  int energyAmount = 0;
  int healAmount = 0;
  bool selfHit = false;  // the skill's damage lands on the player
};
ENGINE_JSON_RECORD(ActionResult, word, damage, critical, missed, targetIndex, skillId, hpCost, energyGained,
                   countered, counterDamage, energyAmount, healAmount, selfHit)

struct ActionReply {
  bool success = false;
  std::string message;
  std::string word;  // protocol::kIdleWord when the server did not carry out the action
  std::optional<ActionResult> result;
  std::optional<PlayerState> playerState;
  std::vector<EnemyState> enemyStates;
  std::string status;
  std::vector<SkillData> skillStates;
  std::vector<EffectEntry> effects;
};
ENGINE_JSON_RECORD(ActionReply, success, message, word, result, playerState, enemyStates, status, skillStates,
                   effects)

// One entry of the action-time track's state list (no reply is read into it).
struct TrackStateEntry {
  std::string id;
  std::string side;
  float percent = 0.0f;  // 0 to 100
  bool active = false;
};
ENGINE_JSON_RECORD(TrackStateEntry, id, side, percent, active)

struct RewardItem {
  std::string category;
  std::string key;
  int amount = 0;
  // Handed unchanged to the reward card's look.
  std::optional<appearance::RewardLook> extra;
};
ENGINE_JSON_RECORD(RewardItem, category, key, amount, extra)

struct RewardSummary {
  int amountA = 0;  // the first currency granted (added to the player's statA)
  int amountB = 0;  // the second currency granted (statB)
  std::vector<RewardItem> items;
};
ENGINE_JSON_RECORD(RewardSummary, amountA, amountB, items)

struct FinishReply {
  bool success = false;
  std::string message;
  std::string result;  // the outcome the request sent, as the server accepted it
  std::optional<RewardSummary> rewards;
};
ENGINE_JSON_RECORD(FinishReply, success, message, result, rewards)

}  // namespace tessivane::battle
