#pragma once
// The sandbox battle server's rules: the battles it keeps and how they play. A battle starts from the
// signed-in player's document and a stage of battle_stages; every outcome (hits, criticals, misses,
// counters, heals, statuses and their ticks, cooldowns, energy, deaths, the end) comes from the rules
// in battle_rules and one random stream seeded from the stage's seed and the start's id, so one stage
// and id always play the same battle for the same moves.
//
// A battle alternates two phases. After the start, and after each of the player's actions, the
// enemies and the allies act: the next turn request plays them all (each one's status ticks first)
// and the player's statuses tick, then the player's turn begins with the rules' turn time. In the
// player's turn one action is accepted; a turn request there only reports the state (the client's
// resynchronisation) and restarts the turn time. Refusals carry a message and change nothing, except
// an action after the turn time, which ends the player's turn.
//
// The field holds up to three enemies (one per slot, in the stage's order) and up to two allies;
// further entries of a stage are left out.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "tessivane/battle/BattleRecords.h"

namespace sandbox::battle_rules {

// splitmix64: small, and the same stream on every platform.
class Rng {
 public:
  explicit Rng(uint64_t seed = 0) : state_(seed) {}
  uint64_t Next();
  // 0 .. n-1 (0 for n <= 1).
  int Below(int n);
  // True with `percent` in 100.
  bool Chance(int percent) { return percent > 0 && Below(100) < percent; }

 private:
  uint64_t state_;
};

struct Status {
  std::string kind;    // the status name: burn, regen, seal, guard
  std::string family;  // harm, restore, counted, flagged
  std::string subKind;
  std::string label;
  int turnsLeft = 0;
  int amount = 0;
  bool positive = false;
};

struct Fighter {
  std::string key;  // track key: the player's key, an enemy slot key or an ally key
  std::string id;   // the key effects and ticks name it by
  std::string definition;
  std::string name;
  int level = 0;
  int maxHp = 0, hp = 0, maxEnergy = 0, energy = 0;
  int attack = 0, defence = 0, speed = 0, critRate = 0, dodge = 0, counterRate = 0;
  int idleChance = 0, energyChance = 0, lifesteal = 0;
  nlohmann::json skill;  // an enemy's or ally's own skill, or null
  nlohmann::json looks;  // an ally's colour and outfit
  std::vector<Status> statuses;

  bool alive() const { return hp > 0; }
  bool Has(std::string_view kind) const;
};

struct PlayerSkill {
  std::string id;
  nlohmann::json spec;
  int cooldown = 0;
};

enum class Phase { Others, Player, Ended };

struct Battle {
  int id = 0;
  int32_t user = 0;
  std::string stage;
  Rng rng;
  Phase phase = Phase::Others;
  std::string status;  // ongoing, or the end: victory, defeat, retreat
  Fighter player;
  nlohmann::json playerLooks;  // colourKey, colourHtml, outfit1..4, as an ally's
  std::vector<PlayerSkill> skills;
  std::vector<Fighter> enemies;
  std::vector<Fighter> allies;
  double turnStarted = 0;
  bool noRetreat = false;
  bool finished = false;  // the finish request was accepted
  nlohmann::json rewards;
};

// A refusal's message, or the reply.
template <class Reply>
using Outcome = std::variant<std::string, Reply>;

// The battles of one server, with the documents the rules and stages come from.
class BattleBook {
 public:
  // `now` is the server's clock in seconds.
  Outcome<tessivane::battle::BattleSetupReply> Start(nlohmann::json& playerDocument, int32_t user,
                                                     const nlohmann::json& rules, const nlohmann::json& stages,
                                                     const std::string& mode, int id, const std::string& stage,
                                                     double now);
  Outcome<tessivane::battle::ActionReply> Act(int32_t user, int battleId, const std::string& action,
                                              const std::string* argument, const std::string* itemKey, int target,
                                              nlohmann::json& playerDocument, const nlohmann::json& rules,
                                              double now);
  Outcome<tessivane::battle::TurnReply> Turn(int32_t user, int battleId, const nlohmann::json& rules, double now);
  Outcome<tessivane::battle::FinishReply> Finish(int32_t user, int battleId, const std::string& outcome,
                                                 nlohmann::json& playerDocument);

 private:
  Battle* Find(int32_t user, int battleId);
  int nextId_ = 1;
  std::map<int, Battle> battles_;
};

// Refusal texts of the server's own (the client shows them as they come).
inline constexpr const char* kUnknownBattle = "No such battle.";
inline constexpr const char* kBattleOver = "The battle is over.";
inline constexpr const char* kNotYourTurn = "It is not your turn.";
inline constexpr const char* kUnknownAction = "That action is not known.";
inline constexpr const char* kNoSuchTarget = "There is no such target.";
inline constexpr const char* kDeadTarget = "That target is already defeated.";
inline constexpr const char* kUnknownSkill = "You do not know that skill.";
inline constexpr const char* kSkillCooling = "That skill is still cooling down.";
inline constexpr const char* kNoEnergy = "Not enough energy for that skill.";
inline constexpr const char* kNoItem = "You have none of that item.";
inline constexpr const char* kUnusableItem = "That item cannot be used in battle.";
inline constexpr const char* kUnknownMode = "That battle mode is not known.";
inline constexpr const char* kUnknownStage = "There is no such stage.";
inline constexpr const char* kWrongOutcome = "The battle did not end that way.";
inline constexpr const char* kAlreadyFinished = "The battle was already finished.";

}  // namespace sandbox::battle_rules
