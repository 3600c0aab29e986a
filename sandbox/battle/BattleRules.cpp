#include "sandbox/battle/BattleRules.h"

#include <algorithm>
#include <cmath>

#include "tessivane/battle/BattleApiProtocol.h"
#include "tessivane/battle/Protocol.h"
#include "tessivane/core/Protocol.h"

namespace sandbox::battle_rules {

namespace b = tessivane::battle;
namespace protocol = tessivane::battle::protocol;
using nlohmann::json;

uint64_t Rng::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Rng::Below(int n) { return n <= 1 ? 0 : static_cast<int>((Next() >> 33) % static_cast<uint64_t>(n)); }

bool Fighter::Has(std::string_view kind) const {
  return std::any_of(statuses.begin(), statuses.end(),
                     [&](const Status& status) { return status.kind == kind && status.turnsLeft > 0; });
}

namespace {

int Int(const json& value, const char* name, int fallback = 0) {
  if (!value.is_object()) return fallback;
  auto found = value.find(name);
  return found != value.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

std::string Str(const json& value, const char* name) {
  if (!value.is_object()) return {};
  auto found = value.find(name);
  return found != value.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool Flag(const json& value, const char* name) {
  if (!value.is_object()) return false;
  auto found = value.find(name);
  return found != value.end() && found->is_boolean() && found->get<bool>();
}

const json& Member(const json& value, const char* name) {
  static const json kNull;
  if (!value.is_object()) return kNull;
  auto found = value.find(name);
  return found != value.end() ? *found : kNull;
}

std::string Text(std::string_view text) { return std::string(text); }

// The item category's owned list in the player's document.
const std::string kItemList = "categoryList5";
static_assert(tessivane::core::protocol::kCategoryTexts[4] == "item");

std::string EffectType(const std::string& family) {
  if (family == "harm") return Text(protocol::kDamageStatusKind);
  if (family == "counted") return Text(protocol::kCountedStatusKind);
  return Text(protocol::kFlaggedStatusKind);
}

std::optional<Status> MakeStatus(const json& rules, const std::string& kind) {
  const json& spec = Member(Member(rules, "statuses"), kind.c_str());
  if (!spec.is_object()) return std::nullopt;
  Status status;
  status.kind = kind;
  status.family = Str(spec, "family");
  status.subKind = Str(spec, "subKind");
  status.label = Str(spec, "label");
  status.turnsLeft = Int(spec, "turns", 1);
  status.amount = Int(spec, "amount");
  status.positive = Flag(spec, "positive");
  return status;
}

b::EffectEntry StatusEffect(const Status& status, const std::string& targetId) {
  b::EffectEntry entry;
  entry.kind = status.kind;
  entry.type = EffectType(status.family);
  entry.label = status.label;
  entry.positive = status.positive;
  entry.turnsLeft = status.turnsLeft;
  entry.targetKey = targetId;
  return entry;
}

// Sets (or renews) a status on `target`; the effect entry that tells the client.
std::optional<b::EffectEntry> Apply(Fighter& target, const json& rules, const std::string& kind) {
  std::optional<Status> status = MakeStatus(rules, kind);
  if (!status || !target.alive()) return std::nullopt;
  auto existing = std::find_if(target.statuses.begin(), target.statuses.end(),
                               [&](const Status& s) { return s.kind == kind; });
  if (existing != target.statuses.end()) {
    *existing = *status;
  } else {
    target.statuses.push_back(*status);
  }
  return StatusEffect(*status, target.id);
}

b::EffectEntry AmountEffect(std::string_view kind, int amount, const std::string& targetId) {
  b::EffectEntry entry;
  entry.kind = Text(kind);
  entry.type = Text(protocol::kAmountEffectType);
  entry.positive = true;
  entry.amount = amount;
  entry.targetKey = targetId;
  return entry;
}

int Heal(Fighter& unit, int amount) {
  const int healed = std::clamp(amount, 0, std::max(0, unit.maxHp - unit.hp));
  unit.hp += healed;
  return healed;
}

int GainEnergy(Fighter& unit, int amount) {
  const int gained = std::clamp(amount, 0, std::max(0, unit.maxEnergy - unit.energy));
  unit.energy += gained;
  return gained;
}

void Hurt(Fighter& unit, int damage) { unit.hp = std::max(0, unit.hp - damage); }

struct Strike {
  int damage = 0;
  bool critical = false;
  bool missed = false;
};

// One blow of `powerPercent` of the attacker's attack.
Strike Roll(Rng& rng, const Fighter& attacker, const Fighter& target, int powerPercent) {
  Strike strike;
  strike.missed = rng.Chance(target.dodge);
  if (strike.missed) return strike;
  const int base = attacker.attack * powerPercent / 100;
  const int spread = base * (90 + rng.Below(21)) / 100;
  strike.damage = std::max(1, spread - target.defence / 2);
  strike.critical = rng.Chance(attacker.critRate);
  if (strike.critical) strike.damage = strike.damage * 3 / 2;
  if (target.Has("guard")) strike.damage = std::max(1, strike.damage / 2);
  return strike;
}

// The statuses' effects at the start of the unit's turn; each counts down and ends at 0.
std::vector<b::StatusTick> Tick(Fighter& unit) {
  std::vector<b::StatusTick> ticks;
  for (Status& status : unit.statuses) {
    if (status.turnsLeft <= 0 || !unit.alive()) continue;
    --status.turnsLeft;
    b::StatusTick tick;
    tick.label = status.label;
    tick.targetKey = unit.id;
    tick.count = status.turnsLeft;
    if (status.family == "harm") {
      tick.kind = Text(protocol::kDamageStatusKind);
      tick.amount = status.amount;
      Hurt(unit, status.amount);
    } else if (status.family == "restore") {
      tick.kind = Text(protocol::kRestoreStatusKind);
      tick.subKind = status.subKind;
      tick.restoreAmount = status.subKind == protocol::kEnergyKind ? GainEnergy(unit, status.amount)
                                                                   : Heal(unit, status.amount);
    } else if (status.family == "counted") {
      tick.kind = Text(protocol::kCountedStatusKind);
    } else {
      tick.kind = Text(protocol::kFlaggedStatusKind);
      tick.styleFlag = status.positive;
    }
    tick.hpAfter = unit.hp;
    ticks.push_back(std::move(tick));
  }
  std::erase_if(unit.statuses, [](const Status& status) { return status.turnsLeft <= 0; });
  return ticks;
}

std::vector<b::EffectEntry> Statuses(const Fighter& unit) {
  std::vector<b::EffectEntry> entries;
  for (const Status& status : unit.statuses) entries.push_back(StatusEffect(status, unit.id));
  return entries;
}

b::PlayerState PlayerStateOf(const Battle& battle) {
  b::PlayerState state;
  state.hp = battle.player.hp;
  state.energy = battle.player.energy;
  state.statuses = Statuses(battle.player);
  return state;
}

std::vector<b::EnemyState> EnemyStates(const Battle& battle) {
  std::vector<b::EnemyState> states;
  for (const Fighter& enemy : battle.enemies) states.push_back({enemy.key, enemy.hp, enemy.alive()});
  return states;
}

std::vector<b::AllyState> AllyStates(const Battle& battle) {
  std::vector<b::AllyState> states;
  for (std::size_t i = 0; i < battle.allies.size(); ++i) {
    const Fighter& ally = battle.allies[i];
    states.push_back({static_cast<int>(i), ally.hp, ally.energy, ally.alive()});
  }
  return states;
}

b::SkillData SkillRecord(const PlayerSkill& skill) {
  b::SkillData data;
  data.skillId = skill.id;
  data.skillText = Str(skill.spec, "text");
  data.valueA = Int(skill.spec, "power");
  data.valueB = Int(skill.spec, "heal");
  data.energyCost = Int(skill.spec, "energyCost");
  data.costsHp = Flag(skill.spec, "costsHp");
  data.valueC = Int(skill.spec, "hpCost");
  data.cooldown = skill.cooldown;
  return data;
}

std::vector<b::SkillData> SkillStates(const Battle& battle) {
  std::vector<b::SkillData> skills;
  for (const PlayerSkill& skill : battle.skills) skills.push_back(SkillRecord(skill));
  return skills;
}

bool AllEnemiesDown(const Battle& battle) {
  return std::none_of(battle.enemies.begin(), battle.enemies.end(), [](const Fighter& e) { return e.alive(); });
}

// Ends the battle when one side is down; the status of the battle either way.
void Settle(Battle& battle) {
  if (battle.phase == Phase::Ended) return;
  if (!battle.player.alive()) {
    battle.status = Text(protocol::kDefeatStatus);
    battle.phase = Phase::Ended;
  } else if (AllEnemiesDown(battle)) {
    battle.status = Text(protocol::kVictoryStatus);
    battle.phase = Phase::Ended;
  }
}

std::string AllyKey(std::size_t index) { return Text(b::kAllyKeyPrefix) + std::to_string(index); }
std::string EnemyId(std::size_t index) { return Text(b::kEnemyIdPrefix) + std::to_string(index); }
constexpr std::string_view kSlotKeys[] = {b::kEnemySlotKey0, b::kEnemySlotKey1, b::kEnemySlotKey2};

// The members every enemy and ally of the rules has.
Fighter FighterFrom(const json& spec) {
  Fighter unit;
  unit.name = Str(spec, "name");
  unit.level = Int(spec, "level", 1);
  unit.maxHp = unit.hp = std::max(1, Int(spec, "maxHp", 1));
  unit.maxEnergy = Int(spec, "maxEnergy");
  unit.attack = Int(spec, "attack");
  unit.defence = Int(spec, "defence");
  unit.speed = Int(spec, "speed", 1);
  unit.critRate = Int(spec, "critRate");
  unit.dodge = Int(spec, "dodge");
  unit.counterRate = Int(spec, "counterRate");
  unit.skill = Member(spec, "skill");
  return unit;
}

Fighter EnemyFrom(const json& spec, const std::string& definition, std::size_t index) {
  Fighter enemy = FighterFrom(spec);
  enemy.key = Text(kSlotKeys[index]);
  enemy.id = EnemyId(index);
  enemy.definition = definition;
  enemy.idleChance = Int(spec, "idleChance");
  return enemy;
}

Fighter AllyFrom(const json& spec, std::size_t index) {
  Fighter ally = FighterFrom(spec);
  ally.key = ally.id = AllyKey(index);
  ally.energy = ally.maxEnergy / 2;
  ally.energyChance = Int(spec, "energyChance");
  ally.lifesteal = Int(spec, "lifesteal");
  ally.looks = spec;
  return ally;
}

// The look members of a unit record from the colour and outfit of a look document.
template <class Unit>
void Dress(Unit& data, const json& looks) {
  data.colourKey = Str(looks, "colourKey");
  data.colourHtml = Str(looks, "colourHtml");
  data.outfitSlot1 = Str(looks, "outfit1");
  data.outfitSlot2 = Str(looks, "outfit2");
  data.outfitSlot3 = Str(looks, "outfit3");
  data.outfitSlot4 = Str(looks, "outfit4");
}

// The stats both the enemies' and the allies' records carry.
template <class Stats>
Stats StatsOf(const Fighter& unit) {
  Stats stats;
  stats.maxHp = unit.maxHp;
  stats.maxEnergy = unit.maxEnergy;
  stats.attack = unit.attack;
  stats.speed = unit.speed;
  stats.defence = unit.defence;
  stats.critRate = unit.critRate;
  stats.dodge = unit.dodge;
  stats.counterRate = unit.counterRate;
  return stats;
}

b::PlayerUnitData PlayerRecord(const Battle& battle) {
  b::PlayerUnitData data;
  data.name = battle.player.name;
  Dress(data, battle.playerLooks);
  data.level = battle.player.level;
  data.stats = b::PlayerStats{battle.player.maxHp, battle.player.maxEnergy, battle.player.attack,
                              battle.player.speed};
  data.hp = battle.player.hp;
  data.energy = battle.player.energy;
  data.skills = SkillStates(battle);
  data.statuses = Statuses(battle.player);
  return data;
}

b::AllyUnitData AllyRecord(const Fighter& ally) {
  b::AllyUnitData data;
  data.id = ally.id;
  data.name = ally.name;
  Dress(data, ally.looks);
  data.level = ally.level;
  data.stats = StatsOf<b::AllyStats>(ally);
  data.hp = ally.hp;
  data.energy = ally.energy;
  return data;
}

b::EnemyUnitData EnemyRecord(const Fighter& enemy) {
  b::EnemyUnitData data;
  data.definitionId = enemy.definition;
  data.name = enemy.name;
  data.slotKey = enemy.key;
  data.level = enemy.level;
  data.stats = StatsOf<b::UnitStats>(enemy);
  data.hp = enemy.hp;
  return data;
}

// Half-way rounds to the even number, as the client's threshold does.
int FivePercent(int maxHp) { return static_cast<int>(std::nearbyint(static_cast<float>(maxHp) * 0.05f)); }

json* OwnedItem(json& playerDocument, const std::string& key) {
  json& list = playerDocument[kItemList];
  if (!list.is_array()) return nullptr;
  for (json& entry : list)
    if (Str(entry, "key") == key && Int(entry, "amount") > 0) return &entry;
  return nullptr;
}

void Grant(json& playerDocument, const json& rewards) {
  playerDocument["statA"] = Int(playerDocument, "statA") + Int(rewards, "amountA");
  playerDocument["statB"] = Int(playerDocument, "statB") + Int(rewards, "amountB");
  const json& items = Member(rewards, "items");
  if (!items.is_array()) return;
  for (const json& item : items) {
    const std::string category = Str(item, "category");
    const auto& texts = tessivane::core::protocol::kCategoryTexts;
    auto at = std::find(texts.begin(), texts.end(), category);
    if (at == texts.end()) continue;
    json& list = playerDocument["categoryList" + std::to_string(at - texts.begin() + 1)];
    if (!list.is_array()) list = json::array();
    const std::string key = Str(item, "key");
    auto owned = std::find_if(list.begin(), list.end(), [&](const json& e) { return Str(e, "key") == key; });
    if (owned != list.end()) {
      (*owned)["amount"] = Int(*owned, "amount") + Int(item, "amount");
    } else {
      list.push_back({{"key", key}, {"amount", Int(item, "amount")}});
    }
  }
}

b::RewardSummary RewardRecord(const json& rewards) {
  b::RewardSummary summary;
  summary.amountA = Int(rewards, "amountA");
  summary.amountB = Int(rewards, "amountB");
  const json& items = Member(rewards, "items");
  if (items.is_array()) {
    for (const json& item : items) {
      b::RewardItem reward;
      reward.category = Str(item, "category");
      reward.key = Str(item, "key");
      reward.amount = Int(item, "amount");
      tessivane::appearance::RewardLook look;
      look.key = reward.key;
      look.title = reward.category;
      look.partName = reward.key;
      reward.extra = look;
      summary.items.push_back(std::move(reward));
    }
  }
  return summary;
}

// An attack, or now and then the unit's own skill: sets the action's word and skill.
struct Blow {
  int power = 100;
  std::string applies;
};
Blow ChooseBlow(Battle& battle, const Fighter& actor, b::TurnAction& action) {
  Blow blow;
  action.word = Text(protocol::kAttackWord);
  if (actor.skill.is_object() && battle.rng.Chance(Int(actor.skill, "chance"))) {
    action.word = Text(protocol::kSkillWord);
    action.skillId = Str(actor.skill, "id");
    blow.power = Int(actor.skill, "power", 100);
    blow.applies = Str(actor.skill, "applies");
  }
  return blow;
}

// The blow's outcome on the target, written into the action.
void Land(Battle& battle, const Fighter& attacker, Fighter& target, const Blow& blow, b::TurnAction& action,
          const json& rules) {
  const Strike strike = Roll(battle.rng, attacker, target, blow.power);
  action.damage = strike.damage;
  action.critical = strike.critical;
  action.missed = strike.missed;
  Hurt(target, strike.damage);
  action.targetDefeated = !target.alive();
  if (!strike.missed && !blow.applies.empty())
    if (auto effect = Apply(target, rules, blow.applies)) action.effects.push_back(*effect);
}

// An enemy's turn: idle, or a blow (an attack or its own skill) on the player or a living ally.
b::TurnAction EnemyAct(Battle& battle, std::size_t index, const json& rules) {
  Fighter& enemy = battle.enemies[index];
  b::TurnAction action;
  action.actorKey = enemy.key;
  action.statusTicks = Tick(enemy);
  action.word = Text(protocol::kIdleWord);
  if (!enemy.alive() || battle.rng.Chance(enemy.idleChance)) return action;

  std::vector<std::size_t> livingAllies;
  for (std::size_t i = 0; i < battle.allies.size(); ++i)
    if (battle.allies[i].alive()) livingAllies.push_back(i);
  Fighter* target = &battle.player;
  action.targetSide = Text(b::kPlayerSide);
  action.targetKey = battle.player.id;
  if (!livingAllies.empty() && battle.rng.Chance(Int(rules, "allyTargetChance"))) {
    const std::size_t ally =
        livingAllies[static_cast<std::size_t>(battle.rng.Below(static_cast<int>(livingAllies.size())))];
    target = &battle.allies[ally];
    action.targetSide = Text(protocol::kAllySide);
    action.targetIndex = static_cast<int>(ally);
    action.targetKey = target->id;
  }

  const Blow blow = ChooseBlow(battle, enemy, action);
  Land(battle, enemy, *target, blow, action, rules);
  return action;
}

// An ally's turn: energy, its own skill or an attack on a living enemy.
b::TurnAction AllyAct(Battle& battle, std::size_t index, const json& rules) {
  Fighter& ally = battle.allies[index];
  b::TurnAction action;
  action.allyKey = ally.key;
  action.allyIndex = static_cast<int>(index);
  action.statusTicks = Tick(ally);
  action.word = Text(protocol::kIdleWord);
  std::vector<std::size_t> living;
  for (std::size_t i = 0; i < battle.enemies.size(); ++i)
    if (battle.enemies[i].alive()) living.push_back(i);
  if (!ally.alive() || living.empty()) return action;

  if (ally.energy < ally.maxEnergy && battle.rng.Chance(ally.energyChance)) {
    action.word = Text(protocol::kEnergyWord);
    action.energyAmount = GainEnergy(ally, Int(rules, "energyGain"));
    return action;
  }
  const std::size_t at = living[static_cast<std::size_t>(battle.rng.Below(static_cast<int>(living.size())))];
  Fighter& target = battle.enemies[at];
  action.targetSide = Text(protocol::kEnemySide);
  action.targetIndex = static_cast<int>(at);
  action.targetKey = target.key;
  const Blow blow = ChooseBlow(battle, ally, action);
  if (!action.skillId.empty()) {
    action.hpCost = std::min(Int(ally.skill, "hpCost"), ally.hp - 1);
    Hurt(ally, action.hpCost);
  }
  Land(battle, ally, target, blow, action, rules);
  if (!action.missed && ally.lifesteal > 0) action.healAmount = Heal(ally, action.damage * ally.lifesteal / 100);
  return action;
}

}  // namespace

Battle* BattleBook::Find(int32_t user, int battleId) {
  auto found = battles_.find(battleId);
  return found != battles_.end() && found->second.user == user ? &found->second : nullptr;
}

Outcome<b::BattleSetupReply> BattleBook::Start(json& playerDocument, int32_t user, const json& rules,
                                               const json& stages, const std::string& mode, int id,
                                               const std::string& stageName, double now) {
  if (mode != protocol::kStageMode) return std::string(kUnknownMode);
  const json& stage = Member(stages, stageName.c_str());
  if (stageName.empty() || !stage.is_object()) return std::string(kUnknownStage);

  Battle battle;
  battle.id = nextId_++;
  battle.user = user;
  battle.stage = stageName;
  battle.rng = Rng(static_cast<uint64_t>(Int(stage, "seed")) * 1000003ull + static_cast<uint64_t>(id));
  battle.status = Text(protocol::kOngoingStatus);
  battle.noRetreat = Flag(stage, "noRetreat");
  battle.rewards = Member(stage, "rewards");

  const json& base = Member(rules, "player");
  Fighter& player = battle.player;
  player.key = player.id = Text(b::kPlayerKey);
  player.name = Str(playerDocument, "displayName");
  player.level = std::max(1, Int(playerDocument, "level", 1));
  player.maxHp = player.hp = Int(base, "baseHp", 80) + Int(base, "hpPerLevel") * player.level;
  player.maxEnergy = Int(base, "maxEnergy", 50);
  player.energy = std::min(player.maxEnergy, Int(base, "startEnergy"));
  player.attack = Int(base, "power", 10) + Int(base, "powerPerLevel") * player.level;
  player.defence = Int(base, "defence");
  player.speed = Int(base, "speed", 1);
  player.critRate = Int(base, "critRate");
  player.dodge = Int(base, "dodge");
  // The player's document names its look as the player-data store does.
  battle.playerLooks = {{"colourKey", Str(playerDocument, "variantText")},
                        {"colourHtml", Str(playerDocument, "colourText")},
                        {"outfit1", Str(playerDocument, "outfit1")},
                        {"outfit2", Str(playerDocument, "outfit2")},
                        {"outfit3", Str(playerDocument, "outfit3")},
                        {"outfit4", Str(playerDocument, "outfit4")}};
  const json& known = Member(rules, "skills");
  const json& keys = Member(playerDocument, "keyList");
  if (keys.is_array()) {
    for (const json& key : keys) {
      if (!key.is_string()) continue;
      const json& spec = Member(known, key.get<std::string>().c_str());
      if (spec.is_object()) battle.skills.push_back({key.get<std::string>(), spec, 0});
    }
  }
  const json& statuses = Member(stage, "playerStatuses");
  if (statuses.is_array())
    for (const json& kind : statuses)
      if (kind.is_string()) Apply(player, rules, kind.get<std::string>());

  const json& enemyKinds = Member(stage, "enemies");
  if (enemyKinds.is_array()) {
    for (const json& kind : enemyKinds) {
      if (battle.enemies.size() == std::size(kSlotKeys)) break;
      const std::string definition = kind.is_string() ? kind.get<std::string>() : std::string();
      const json& spec = Member(Member(rules, "enemies"), definition.c_str());
      if (spec.is_object()) battle.enemies.push_back(EnemyFrom(spec, definition, battle.enemies.size()));
    }
  }
  const json& allyKinds = Member(stage, "allies");
  if (allyKinds.is_array()) {
    for (const json& kind : allyKinds) {
      if (battle.allies.size() == static_cast<std::size_t>(b::kAllyPlaces)) break;
      const json& spec = Member(Member(rules, "allies"), kind.is_string() ? kind.get<std::string>().c_str() : "");
      if (spec.is_object()) battle.allies.push_back(AllyFrom(spec, battle.allies.size()));
    }
  }
  if (battle.enemies.empty()) return std::string(kUnknownStage);
  battle.turnStarted = now;

  b::BattleSetupReply reply;
  reply.success = true;
  reply.battleId = battle.id;
  reply.player = PlayerRecord(battle);
  for (const Fighter& enemy : battle.enemies) reply.enemies.push_back(EnemyRecord(enemy));
  for (const Fighter& ally : battle.allies) reply.allies.push_back(AllyRecord(ally));
  battles_.emplace(battle.id, std::move(battle));
  return reply;
}

Outcome<b::ActionReply> BattleBook::Act(int32_t user, int battleId, const std::string& action,
                                        const std::string* argument, const std::string* itemKey, int target,
                                        json& playerDocument, const json& rules, double now) {
  Battle* found = Find(user, battleId);
  if (found == nullptr) return std::string(kUnknownBattle);
  Battle& battle = *found;
  if (battle.phase == Phase::Ended) return std::string(kBattleOver);
  if (battle.phase != Phase::Player) return std::string(kNotYourTurn);
  if (now - battle.turnStarted > Int(rules, "turnSeconds", 30) + Int(rules, "turnGraceSeconds")) {
    battle.phase = Phase::Others;
    return std::string(protocol::kTimeUpRefusal);
  }
  Fighter& player = battle.player;
  const bool targetValid = target >= 0 && static_cast<std::size_t>(target) < battle.enemies.size();
  // Checks the chosen enemy of an action that strikes one.
  auto targetRefusal = [&]() -> std::optional<std::string> {
    if (!targetValid) return std::string(kNoSuchTarget);
    if (!battle.enemies[static_cast<std::size_t>(target)].alive()) return std::string(kDeadTarget);
    return std::nullopt;
  };

  b::ActionResult result;
  result.targetIndex = target;
  std::vector<b::EffectEntry> effects;
  if (action == protocol::kAttackWord) {
    if (auto refusal = targetRefusal()) return *refusal;
    Fighter& enemy = battle.enemies[static_cast<std::size_t>(target)];
    const Strike strike = Roll(battle.rng, player, enemy, 100);
    result.word = action;
    result.damage = strike.damage;
    result.critical = strike.critical;
    result.missed = strike.missed;
    Hurt(enemy, strike.damage);
    result.energyGained = GainEnergy(player, Int(rules, "attackEnergy"));
    if (!strike.missed && enemy.alive() && battle.rng.Chance(enemy.counterRate)) {
      result.countered = true;
      result.counterDamage = std::max(1, enemy.attack / 3);
      Hurt(player, result.counterDamage);
    }
  } else if (action == protocol::kSkillActionWord) {
    const std::string skillId = argument != nullptr ? *argument : std::string();
    auto skill = std::find_if(battle.skills.begin(), battle.skills.end(),
                              [&](const PlayerSkill& s) { return s.id == skillId; });
    if (skill == battle.skills.end()) return std::string(kUnknownSkill);
    const json& spec = skill->spec;
    if (player.Has(protocol::kSkillBlockStatus)) return std::string(protocol::kSkillsBlockedRefusal);
    if (skill->cooldown > 0) return std::string(kSkillCooling);
    if (player.energy < Int(spec, "energyCost")) return std::string(kNoEnergy);
    if (Flag(spec, "costsHp") && player.hp <= FivePercent(player.maxHp))
      return std::string(protocol::kLowHpRefusal);
    const bool strikes = Int(spec, "power") > 0;
    if (strikes)
      if (auto refusal = targetRefusal()) return *refusal;
    player.energy -= Int(spec, "energyCost");
    skill->cooldown = Int(spec, "cooldown");
    result.word = Text(protocol::kSkillWord);
    result.skillId = skillId;
    if (Flag(spec, "costsHp")) {
      result.hpCost = std::min(Int(spec, "hpCost"), player.hp - 1);
      Hurt(player, result.hpCost);
    }
    const std::string applies = Str(spec, "applies");
    if (strikes) {
      Fighter& enemy = battle.enemies[static_cast<std::size_t>(target)];
      const Strike strike = Roll(battle.rng, player, enemy, Int(spec, "power"));
      result.damage = strike.damage;
      result.critical = strike.critical;
      result.missed = strike.missed;
      Hurt(enemy, strike.damage);
      if (!strike.missed && !applies.empty())
        if (auto effect = Apply(enemy, rules, applies)) effects.push_back(*effect);
    }
    if (Int(spec, "heal") > 0) {
      result.healAmount = Heal(player, Int(spec, "heal"));
      effects.push_back(AmountEffect(protocol::kHealKind, result.healAmount, player.id));
      if (!applies.empty() && !strikes)
        if (auto effect = Apply(player, rules, applies)) effects.push_back(*effect);
    }
  } else if (action == protocol::kEnergyWord) {
    result.word = action;
    result.energyAmount = GainEnergy(player, Int(rules, "energyGain"));
  } else if (action == protocol::kStanceWord) {
    result.word = action;
    if (auto effect = Apply(player, rules, "guard")) effects.push_back(*effect);
  } else if (action == protocol::kItemWord) {
    const std::string key = itemKey != nullptr ? *itemKey : std::string();
    const json& spec = Member(Member(rules, "items"), key.c_str());
    json* owned = OwnedItem(playerDocument, key);
    if (owned == nullptr) return std::string(kNoItem);
    if (!spec.is_object()) return std::string(kUnusableItem);
    const bool strikes = Int(spec, "damage") > 0;
    if (strikes)
      if (auto refusal = targetRefusal()) return *refusal;
    (*owned)["amount"] = Int(*owned, "amount") - 1;
    result.word = action;
    if (strikes) {
      Fighter& enemy = battle.enemies[static_cast<std::size_t>(target)];
      result.damage = std::min(enemy.hp, Int(spec, "damage"));
      Hurt(enemy, result.damage);
    }
    if (Int(spec, "heal") > 0) {
      result.healAmount = Heal(player, Int(spec, "heal"));
      effects.push_back(AmountEffect(protocol::kHealKind, result.healAmount, player.id));
    }
  } else {
    return std::string(kUnknownAction);
  }

  battle.phase = Phase::Others;
  Settle(battle);
  b::ActionReply reply;
  reply.success = true;
  reply.word = result.word;
  reply.result = result;
  reply.playerState = PlayerStateOf(battle);
  reply.enemyStates = EnemyStates(battle);
  reply.status = battle.status;
  reply.skillStates = SkillStates(battle);
  reply.effects = std::move(effects);
  return reply;
}

Outcome<b::TurnReply> BattleBook::Turn(int32_t user, int battleId, const json& rules, double now) {
  Battle* found = Find(user, battleId);
  if (found == nullptr) return std::string(kUnknownBattle);
  Battle& battle = *found;
  b::TurnReply reply;
  if (battle.phase == Phase::Others) {
    for (std::size_t i = 0; i < battle.enemies.size() && battle.phase != Phase::Ended; ++i) {
      if (!battle.enemies[i].alive()) continue;
      reply.actions.push_back(EnemyAct(battle, i, rules));
      Settle(battle);
    }
    for (std::size_t i = 0; i < battle.allies.size() && battle.phase != Phase::Ended; ++i) {
      if (!battle.allies[i].alive()) continue;
      reply.actions.push_back(AllyAct(battle, i, rules));
      Settle(battle);
    }
    if (battle.phase != Phase::Ended) {
      reply.playerStatusTicks = Tick(battle.player);
      Settle(battle);
    }
    for (PlayerSkill& skill : battle.skills) skill.cooldown = std::max(0, skill.cooldown - 1);
    if (battle.phase != Phase::Ended) battle.phase = Phase::Player;
  }
  // In the player's turn this is a look at the state, and the turn time starts again.
  if (battle.phase == Phase::Player) battle.turnStarted = now;
  reply.success = true;
  reply.playerState = PlayerStateOf(battle);
  reply.enemyStates = EnemyStates(battle);
  reply.allyStates = AllyStates(battle);
  reply.status = battle.status;
  reply.skillStates = SkillStates(battle);
  reply.turnSeconds = static_cast<float>(Int(rules, "turnSeconds", 30));
  return reply;
}

Outcome<b::FinishReply> BattleBook::Finish(int32_t user, int battleId, const std::string& outcome,
                                           json& playerDocument) {
  Battle* found = Find(user, battleId);
  if (found == nullptr) return std::string(kUnknownBattle);
  Battle& battle = *found;
  if (battle.finished) return std::string(kAlreadyFinished);
  b::FinishReply reply;
  reply.success = true;
  reply.result = outcome;
  if (outcome == protocol::kRetreatOutcome) {
    if (battle.phase == Phase::Ended) return std::string(kBattleOver);
    if (battle.phase != Phase::Player) return std::string(kNotYourTurn);
    if (battle.noRetreat) return std::string(protocol::kRetreatRefusal);
    battle.status = outcome;
    battle.phase = Phase::Ended;
  } else if (battle.phase != Phase::Ended || outcome != battle.status) {
    return std::string(kWrongOutcome);
  }
  battle.finished = true;
  if (outcome == protocol::kVictoryStatus) {
    Grant(playerDocument, battle.rewards);
    reply.rewards = RewardRecord(battle.rewards);
  }
  return reply;
}

}  // namespace sandbox::battle_rules
