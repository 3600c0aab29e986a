// The battle records read from replies written by hand in the member names, so a misnamed field
// cannot hide behind the sandbox writing through the same records.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonUtility.h"
#include "tessivane/battle/BattleRecords.h"

using engine::JsonUtility;
using namespace tessivane::battle;

namespace {

// Covers the three kinds of unit in one reply. Values that could be mistaken for each other mostly
// differ, such as hp 110 and maxHp 120, so a member read from its neighbour's name fails a check.
TEST(BattleRecordsTest, StartReplyReadsEveryUnitMember) {
  // The reply also holds an object and a list under names that no check reads; the reading must
  // pass over them and still reach what follows.
  const auto reply = JsonUtility::FromJson<BattleSetupReply>(R"({
    "success": true, "message": "", "battleId": 41, "unusedA": {"x": 1}, "unusedB": [1, 2],
    "player": {
      "name": "Wren", "colourKey": "east", "colourHtml": "#102030",
      "outfitSlot2": "body_1", "outfitSlot1": "costume_silk", "outfitSlot3": "companion_cat",
      "outfitSlot4": "aura_mist", "level": 9,
      "stats": {"maxHp": 120, "maxEnergy": 50, "power": 14, "speed": 9},
      "hp": 110, "energy": 20,
      "skills": [{"skillId": "skill_spark", "skillText": "Sparks fly", "valueA": 1, "valueB": 2,
                  "energyCost": 10, "costsHp": true, "valueC": 3, "cooldown": 2}],
      "statuses": [{"kind": "seal", "type": "counted", "label": "Seal", "positive": false, "turnsLeft": 2,
                    "isWord": false, "wordKind": "", "targetKey": "player", "amount": 0}]
    },
    "enemies": [{"definitionId": "slime", "name": "Slime", "slotKey": "foe1", "level": 3,
                 "stats": {"maxHp": 80, "maxEnergy": 0, "attack": 9, "speed": 6, "defence": 2, "critRate": 5,
                           "critDamage": 150, "dodge": 4, "accuracy": 90, "resistance": 1, "counterRate": 7},
                 "hp": 75, "energy": 0}],
    "allies": [{"id": "partner_0", "name": "Bren", "colourKey": "south", "colourHtml": "#4080C0",
                "outfitSlot2": "body_2", "outfitSlot1": "costume_wool", "outfitSlot3": "", "outfitSlot4": "",
                "level": 5,
                "stats": {"maxHp": 90, "maxEnergy": 30, "attack": 8, "speed": 7, "critDamage": 140, "dodge": 3,
                          "defence": 4, "critRate": 6, "resistance": 2, "accuracy": 85, "counterRate": 1},
                "hp": 88, "energy": 12}]
  })");
  // An ASSERT here and at the nested records below, since the lines after each one dereference it;
  // an EXPECT would go on into a missing record.
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->success);
  EXPECT_EQ(reply->battleId, 41);
  ASSERT_TRUE(reply->player);
  const PlayerUnitData& player = *reply->player;
  EXPECT_EQ(player.name, "Wren");
  EXPECT_EQ(player.colourKey, "east");
  EXPECT_EQ(player.colourHtml, "#102030");
  // The slots are sent as 2, 1, 3, 4 and checked by name, so reading them by position would swap
  // the costume and the body.
  EXPECT_EQ(player.outfitSlot1, "costume_silk");
  EXPECT_EQ(player.outfitSlot2, "body_1");
  EXPECT_EQ(player.outfitSlot3, "companion_cat");
  EXPECT_EQ(player.outfitSlot4, "aura_mist");
  EXPECT_EQ(player.level, 9);
  ASSERT_TRUE(player.stats);
  EXPECT_EQ(player.stats->maxHp, 120);
  EXPECT_EQ(player.stats->maxEnergy, 50);
  EXPECT_EQ(player.stats->speed, 9);
  EXPECT_EQ(player.hp, 110);
  EXPECT_EQ(player.energy, 20);
  // The size is asserted before the first element is taken, because indexing an empty list is
  // undefined.
  ASSERT_EQ(player.skills.size(), 1u);
  const SkillData& skill = player.skills[0];
  EXPECT_EQ(skill.skillId, "skill_spark");
  EXPECT_EQ(skill.skillText, "Sparks fly");
  EXPECT_EQ(skill.valueA, 1);
  EXPECT_EQ(skill.valueB, 2);
  EXPECT_EQ(skill.energyCost, 10);
  // Sent as true, so a flag left at false by an unread member would be noticed.
  EXPECT_TRUE(skill.costsHp);
  EXPECT_EQ(skill.valueC, 3);
  EXPECT_EQ(skill.cooldown, 2);
  ASSERT_EQ(player.statuses.size(), 1u);
  EXPECT_EQ(player.statuses[0].kind, "seal");
  EXPECT_EQ(player.statuses[0].turnsLeft, 2);

  ASSERT_EQ(reply->enemies.size(), 1u);
  const EnemyUnitData& enemy = reply->enemies[0];
  EXPECT_EQ(enemy.definitionId, "slime");
  EXPECT_EQ(enemy.name, "Slime");
  EXPECT_EQ(enemy.slotKey, "foe1");
  EXPECT_EQ(enemy.level, 3);
  // Enemies send their stats in an order that differs from the allies' below, with defence right
  // after speed.
  ASSERT_TRUE(enemy.stats);
  EXPECT_EQ(enemy.stats->maxHp, 80);
  EXPECT_EQ(enemy.stats->speed, 6);
  EXPECT_EQ(enemy.hp, 75);

  // An ally is known by `id`, where an enemy has a `slotKey` and a `definitionId`.
  ASSERT_EQ(reply->allies.size(), 1u);
  const AllyUnitData& ally = reply->allies[0];
  EXPECT_EQ(ally.id, "partner_0");
  EXPECT_EQ(ally.name, "Bren");
  EXPECT_EQ(ally.colourKey, "south");
  EXPECT_EQ(ally.outfitSlot1, "costume_wool");
  EXPECT_EQ(ally.level, 5);
  EXPECT_EQ(ally.hp, 88);
  EXPECT_EQ(ally.energy, 12);
  ASSERT_TRUE(ally.stats);
  // The panel's stats take the ally's values by meaning, whatever order the ally's record sends them in.
  const UnitStats panel = ToUnitStats(*ally.stats);
  // The numbers checked here are all different, so two swapped stats cannot pass. For example, the
  // ally's fifth stat is critDamage 140 and the enemy's fifth is defence; copying by position
  // would give a defence of 140 instead of 4.
  EXPECT_EQ(panel.maxHp, 90);
  EXPECT_EQ(panel.speed, 7);
  EXPECT_EQ(panel.defence, 4);
  EXPECT_EQ(panel.critRate, 6);
  EXPECT_EQ(panel.critDamage, 140);
  EXPECT_EQ(panel.dodge, 3);
  EXPECT_EQ(panel.accuracy, 85);
  EXPECT_EQ(panel.resistance, 2);
  EXPECT_EQ(panel.counterRate, 1);
}

// Optional parts of a reply may be left out. Lists then read as empty, while single records read
// as missing and must be tested before use.
TEST(BattleRecordsTest, AbsentMembersReadAsEmptyListsAndMissingRecords) {
  const auto reply = JsonUtility::FromJson<BattleSetupReply>(
      R"({"success": true, "battleId": 3, "player": {"name": "Orla"}, "enemies": null})");
  ASSERT_TRUE(reply);
  // `enemies` is sent as null and `allies` is not sent at all; both end as an empty list.
  EXPECT_TRUE(reply->enemies.empty());
  EXPECT_TRUE(reply->allies.empty());
  ASSERT_TRUE(reply->player);
  // The player record exists because it was sent, even with a name alone; its stats stay missing
  // and are not filled with zeros.
  EXPECT_FALSE(reply->player->stats);
  EXPECT_TRUE(reply->player->skills.empty());

  // A refused action brings just its message, so code that handles a failure finds neither a
  // result nor a player state.
  const auto action = JsonUtility::FromJson<ActionReply>(R"({"success": false, "message": "No."})");
  ASSERT_TRUE(action);
  EXPECT_FALSE(action->result);
  EXPECT_FALSE(action->playerState);

  // The reply succeeds and still has no rewards, so `success` alone does not promise them.
  const auto finish = JsonUtility::FromJson<FinishReply>(R"({"success": true, "result": "defeat"})");
  ASSERT_TRUE(finish);
  EXPECT_FALSE(finish->rewards);
}

// Here the list is an optional one. A plain list would turn all three cases into the same empty
// list, as it does for the enemies and allies above.
TEST(BattleRecordsTest, PlayerStateTellsAbsentStatusesFromAnEmptyList) {
  const struct {
    const char* json;
    bool present;
  } cases[] = {
      {R"({"hp": 5, "energy": 1})", false},
      {R"({"hp": 5, "energy": 1, "statuses": null})", false},
      {R"({"hp": 5, "energy": 1, "statuses": []})", true},
  };
  for (const auto& c : cases) {
    const auto state = JsonUtility::FromJson<PlayerState>(c.json);
    ASSERT_TRUE(state) << c.json;
    // Absent and null both give no value; `[]` gives a value that holds an empty list.
    EXPECT_EQ(state->statuses.has_value(), c.present) << c.json;
    if (state->statuses) {
      EXPECT_TRUE(state->statuses->empty());
    }
  }
}

// Reads a full turn reply, where ticks and effects are nested in an action and states stand beside
// the actions. Unused members sit between the used ones and must not disturb them.
TEST(BattleRecordsTest, TurnReplyReadsActionsStatesAndTicks) {
  const auto reply = JsonUtility::FromJson<TurnReply>(R"({
    "success": true, "message": "",
    "actions": [{"unused1": 0, "actorKey": "foe0", "unused3": 0, "word": "attack", "damage": 12,
                 "critical": true, "missed": false, "targetSide": "ally", "targetIndex": 1,
                 "allyKey": "", "unused11": 0, "allyIndex": 0, "skillId": "bite", "energyAmount": 0,
                 "targetDefeated": true, "countered": true, "counterDamage": 4, "unused18": 0,
                 "targetKey": "partner_1", "healAmount": 2, "hpCost": 1,
                 "statusTicks": [{"kind": "harm", "subKind": "", "label": "Burn", "amount": 3,
                                  "targetKey": "enemy_0", "hpAfter": 40, "count": 2, "restoreAmount": 0,
                                  "unused9": 0, "styleFlag": true, "unused11": false}],
                 "effects": [{"kind": "burn", "type": "harm", "label": "Burn", "positive": false,
                              "turnsLeft": 3, "isWord": true, "wordKind": "immune", "targetKey": "enemy_0",
                              "amount": 6}]}],
    "playerState": {"hp": 61, "energy": 14, "statuses": []},
    "enemyStates": [{"slotKey": "foe0", "hp": 40, "alive": true, "unused": {}}],
    "allyStates": [{"index": 1, "hp": 0, "energy": 3, "alive": false}],
    "status": "ongoing",
    "skillStates": [{"skillId": "skill_spark", "cooldown": 1}],
    "unused9": 5, "turnSeconds": 12.5, "unused11": null,
    "playerStatusTicks": [{"kind": "restore", "subKind": "energy", "restoreAmount": 5, "targetKey": "player"}]
  })");
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->actions.size(), 1u);
  const TurnAction& action = reply->actions[0];
  EXPECT_EQ(action.actorKey, "foe0");
  EXPECT_EQ(action.word, "attack");
  EXPECT_EQ(action.damage, 12);
  // `critical` and `missed` are neighbours with opposite values, so a mix-up of the two shows.
  EXPECT_TRUE(action.critical);
  EXPECT_FALSE(action.missed);
  EXPECT_EQ(action.targetSide, "ally");
  // Sent as 1 while `allyIndex` is 0, which keeps the two indexes apart.
  EXPECT_EQ(action.targetIndex, 1);
  EXPECT_EQ(action.skillId, "bite");
  EXPECT_TRUE(action.targetDefeated);
  EXPECT_TRUE(action.countered);
  EXPECT_EQ(action.counterDamage, 4);
  EXPECT_EQ(action.targetKey, "partner_1");
  EXPECT_EQ(action.healAmount, 2);
  EXPECT_EQ(action.hpCost, 1);
  ASSERT_EQ(action.statusTicks.size(), 1u);
  const StatusTick& tick = action.statusTicks[0];
  EXPECT_EQ(tick.kind, "harm");
  EXPECT_EQ(tick.label, "Burn");
  // The tick's amount is 3 and the effect's below is 6: the two lists share member names such as
  // `kind`, `label` and `amount`, but are read as separate records.
  EXPECT_EQ(tick.amount, 3);
  EXPECT_EQ(tick.targetKey, "enemy_0");
  EXPECT_EQ(tick.hpAfter, 40);
  EXPECT_EQ(tick.count, 2);
  EXPECT_TRUE(tick.styleFlag);
  ASSERT_EQ(action.effects.size(), 1u);
  const EffectEntry& effect = action.effects[0];
  EXPECT_EQ(effect.kind, "burn");
  EXPECT_EQ(effect.type, "harm");
  EXPECT_EQ(effect.turnsLeft, 3);
  EXPECT_TRUE(effect.isWord);
  EXPECT_EQ(effect.wordKind, "immune");
  EXPECT_EQ(effect.targetKey, "enemy_0");
  EXPECT_EQ(effect.amount, 6);

  ASSERT_TRUE(reply->playerState);
  EXPECT_EQ(reply->playerState->hp, 61);
  EXPECT_EQ(reply->playerState->energy, 14);
  // Enemy states name their unit by slot key, ally states by index. One is sent alive and the
  // other fallen, so both values of the flag are read.
  ASSERT_EQ(reply->enemyStates.size(), 1u);
  EXPECT_EQ(reply->enemyStates[0].slotKey, "foe0");
  EXPECT_EQ(reply->enemyStates[0].hp, 40);
  EXPECT_TRUE(reply->enemyStates[0].alive);
  ASSERT_EQ(reply->allyStates.size(), 1u);
  EXPECT_EQ(reply->allyStates[0].index, 1);
  EXPECT_EQ(reply->allyStates[0].energy, 3);
  EXPECT_FALSE(reply->allyStates[0].alive);
  EXPECT_EQ(reply->status, "ongoing");
  ASSERT_EQ(reply->skillStates.size(), 1u);
  EXPECT_EQ(reply->skillStates[0].cooldown, 1);
  // The fraction must survive: read as a whole number, 12.5 would become 12.
  EXPECT_FLOAT_EQ(reply->turnSeconds, 12.5f);
  // These ticks belong to the reply itself and not to an action. This one restores, so its value
  // is in `restoreAmount` and no `amount` is sent.
  ASSERT_EQ(reply->playerStatusTicks.size(), 1u);
  EXPECT_EQ(reply->playerStatusTicks[0].subKind, "energy");
  EXPECT_EQ(reply->playerStatusTicks[0].restoreAmount, 5);
}

// Reads the reply to the player's own action, then the reply that closes the battle. An action
// reply holds a single `result`, where a turn reply holds a list of actions.
TEST(BattleRecordsTest, ActionAndFinishRepliesReadResultAndRewards) {
  const auto action = JsonUtility::FromJson<ActionReply>(R"({
    "success": true, "message": "", "word": "skill",
    "result": {"word": "skill", "damage": 30, "critical": false, "missed": true, "targetIndex": 2, "u6": 0,
               "skillId": "skill_spark", "u8": 0, "hpCost": 4, "u10": 0, "u11": 0, "energyGained": 3,
               "countered": true, "counterDamage": 5, "energyAmount": 8, "u16": 0, "u17": 0, "healAmount": 9,
               "selfHit": true, "u20": 0, "u21": 0},
    "playerState": {"hp": 50, "energy": 2},
    "enemyStates": [{"slotKey": "foe2", "hp": 0, "alive": false}],
    "unused7": {}, "status": "victory", "unused9": 0,
    "skillStates": [{"skillId": "skill_mend", "energyCost": 6}],
    "effects": [{"kind": "heal", "type": "amount", "amount": 9, "positive": true}]
  })");
  ASSERT_TRUE(action);
  EXPECT_EQ(action->word, "skill");
  ASSERT_TRUE(action->result);
  const ActionResult& result = *action->result;
  EXPECT_EQ(result.damage, 30);
  EXPECT_TRUE(result.missed);
  EXPECT_EQ(result.targetIndex, 2);
  EXPECT_EQ(result.skillId, "skill_spark");
  EXPECT_EQ(result.hpCost, 4);
  // Three members with related names carry 3, 8 and 9 for energyGained, energyAmount and
  // healAmount, so none can stand in for another.
  EXPECT_EQ(result.energyGained, 3);
  EXPECT_TRUE(result.countered);
  EXPECT_EQ(result.counterDamage, 5);
  EXPECT_EQ(result.energyAmount, 8);
  EXPECT_EQ(result.healAmount, 9);
  EXPECT_TRUE(result.selfHit);
  ASSERT_TRUE(action->playerState);
  // This player state leaves out `statuses`, which therefore has no value; the turn reply above
  // sends an empty list instead.
  EXPECT_FALSE(action->playerState->statuses);
  ASSERT_EQ(action->enemyStates.size(), 1u);
  EXPECT_FALSE(action->enemyStates[0].alive);
  EXPECT_EQ(action->status, "victory");
  ASSERT_EQ(action->skillStates.size(), 1u);
  // This entry carries a cost and no cooldown, the turn reply's a cooldown and no cost: an entry
  // need not be complete to be read.
  EXPECT_EQ(action->skillStates[0].energyCost, 6);
  ASSERT_EQ(action->effects.size(), 1u);
  EXPECT_TRUE(action->effects[0].positive);

  const auto finish = JsonUtility::FromJson<FinishReply>(R"({
    "success": true, "message": "", "result": "victory",
    "rewards": {"amountA": 120, "amountB": 0,
                "items": [{"category": "Item", "key": "item_tonic", "amount": 2,
                           "extra": {"key": "item_tonic", "title": "item", "partName": "item_tonic"}}]}
  })");
  ASSERT_TRUE(finish);
  EXPECT_EQ(finish->result, "victory");
  ASSERT_TRUE(finish->rewards);
  EXPECT_EQ(finish->rewards->amountA, 120);
  ASSERT_EQ(finish->rewards->items.size(), 1u);
  const RewardItem& item = finish->rewards->items[0];
  // The category keeps its capital letter, so reading does not change the case; code that compares
  // categories has to handle that itself.
  EXPECT_EQ(item.category, "Item");
  EXPECT_EQ(item.key, "item_tonic");
  EXPECT_EQ(item.amount, 2);
  // `extra` is one more optional record, tested before its part name is read.
  ASSERT_TRUE(item.extra);
  EXPECT_EQ(item.extra->partName, "item_tonic");
}

// A track entry is read on its own here, outside any reply. Its percent has a fraction, 42.5, and
// two unused members come before it.
TEST(BattleRecordsTest, TrackStateEntryReadsItsMembers) {
  const auto entry = JsonUtility::FromJson<TrackStateEntry>(
      R"({"id": "enemy_1", "side": "enemy", "u3": {}, "u4": 0, "percent": 42.5, "active": true})");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->id, "enemy_1");
  EXPECT_EQ(entry->side, "enemy");
  EXPECT_FLOAT_EQ(entry->percent, 42.5f);
  EXPECT_TRUE(entry->active);
}

}  // namespace
