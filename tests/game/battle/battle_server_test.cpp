// The sandbox's battle server, played through the battle web client: battles start from the fixture
// player and the two fixture stages, play by the seeded rules to an end, and refuse what a sound
// server refuses.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "sandbox/battle/BattleRules.h"
#include "tests/support/BattleFixture.h"

namespace {

using namespace tessivane::battle;
namespace rules = sandbox::battle_rules;

// std::string is built from a std::string_view only explicitly, so a protocol word passes through
// here to stand in a list of strings or a Case message.
std::string Text(std::string_view text) { return std::string(text); }

// Walks the list to the first entry with the key. A missing entry counts as 0, so a stock that is
// used up and one that never existed read alike. The document is const, where nlohmann's
// operator[] must not be asked for a missing key, so categoryList5 has to be there.
int OwnedAmount(const nlohmann::json& player, const std::string& key) {
  for (const auto& entry : player["categoryList5"])
    if (entry["key"] == key) return entry["amount"].get<int>();
  return 0;
}

// Replies from the base fixture's calls can be empty, which is why tests look at the reply itself
// before its success flag and fields.
class BattleServerTest : public testing_support::BattleTest {
 protected:
  // Starts a battle and plays the others' first turn, so the player's turn is on.
  int StartToPlayerTurn(const char* stage, int id = 1) {
    // ASSERT_ macros return without a value and do not compile in a function returning int, so
    // these are EXPECT_ checks and the early return keeps an empty reply from being dereferenced.
    // A start alone is not enough to act: until Turn has been asked, an action is refused with
    // kNotYourTurn.
    const auto started = Start(stage, id);
    EXPECT_TRUE(started && started->success);
    if (!started) return 0;
    const auto turn = Turn(started->battleId);
    EXPECT_TRUE(turn && turn->success);
    return started->battleId;
  }
  // The refusal message of an action, or "accepted".
  std::string ActResult(int battleId, std::string_view action, std::string argument = {}, int target = 0) {
    const auto reply = Act(battleId, action, std::move(argument), target);
    if (!reply) return "no single reply";
    return reply->success ? "accepted" : reply->message;
  }
};

// The expected values are those of the fixture player and stages, so a change there has to be
// repeated here.
TEST_F(BattleServerTest, AStartDressesThePlayerFromTheFixtureAndFillsTheField) {
  const auto meadow = Start(sandbox::kOneEnemyStage);
  ASSERT_TRUE(meadow && meadow->success);
  ASSERT_TRUE(meadow->player);
  const PlayerUnitData& player = *meadow->player;
  EXPECT_EQ(player.name, "Orla");
  EXPECT_EQ(player.colourKey, "north");
  EXPECT_EQ(player.colourHtml, "#C08040");
  EXPECT_EQ(player.outfitSlot1, "costume_linen");
  EXPECT_EQ(player.outfitSlot2, "body_tall");
  EXPECT_EQ(player.outfitSlot3, "companion_fox");
  EXPECT_EQ(player.outfitSlot4, "aura_ember");
  EXPECT_EQ(player.level, 7);
  ASSERT_TRUE(player.stats);
  EXPECT_EQ(player.stats->maxHp, 150);
  EXPECT_EQ(player.hp, 150);
  EXPECT_EQ(player.energy, 20);
  ASSERT_EQ(player.skills.size(), 2u);
  EXPECT_EQ(player.skills[0].skillId, "skill_spark");
  EXPECT_TRUE(player.skills[0].costsHp);
  EXPECT_EQ(player.skills[0].energyCost, 15);
  EXPECT_EQ(player.skills[1].skillId, "skill_mend");
  EXPECT_TRUE(player.statuses.empty());
  ASSERT_EQ(meadow->enemies.size(), 1u);
  EXPECT_EQ(meadow->enemies[0].definitionId, "slime");
  EXPECT_EQ(meadow->enemies[0].slotKey, kEnemySlotKey0);
  EXPECT_EQ(meadow->enemies[0].hp, 60);
  EXPECT_TRUE(meadow->allies.empty());

  const auto keep = Start(sandbox::kFullStage);
  ASSERT_TRUE(keep && keep->success);
  EXPECT_NE(keep->battleId, meadow->battleId);
  // Gathered into lists, the units are checked for number, order and content in one comparison.
  // The enemies' order matters to other tests: a target is an index into it, so 2 means the wisp.
  std::vector<std::string> slots, definitions, allies;
  for (const EnemyUnitData& enemy : keep->enemies) {
    slots.push_back(enemy.slotKey);
    definitions.push_back(enemy.definitionId);
  }
  for (const AllyUnitData& ally : keep->allies)
    allies.push_back(ally.id + " " + ally.name + " " + ally.outfitSlot1);
  EXPECT_EQ(slots, (std::vector<std::string>{Text(kEnemySlotKey0), Text(kEnemySlotKey1), Text(kEnemySlotKey2)}));
  EXPECT_EQ(definitions, (std::vector<std::string>{"bandit", "warden", "wisp"}));
  EXPECT_EQ(allies, (std::vector<std::string>{"partner_0 Bren costume_wool", "partner_1 Ida costume_silk"}));
  ASSERT_TRUE(keep->allies[1].stats);
  EXPECT_EQ(keep->allies[1].stats->speed, 12);
  ASSERT_EQ(keep->player->statuses.size(), 1u);
  EXPECT_EQ(keep->player->statuses[0].kind, "regen");
}

// The first request lets the enemy act and hands the turn to the player. With the player's turn
// on, another request has nobody left to play, so a client can repeat it without being struck
// twice.
TEST_F(BattleServerTest, TheOthersActInATurnRequestAndTheSecondOneOnlyReportsTheState) {
  const auto started = Start(sandbox::kOneEnemyStage);
  ASSERT_TRUE(started);
  const auto first = Turn(started->battleId);
  ASSERT_TRUE(first && first->success);
  ASSERT_EQ(first->actions.size(), 1u);
  EXPECT_EQ(first->actions[0].actorKey, kEnemySlotKey0);
  ASSERT_TRUE(first->playerState);
  EXPECT_EQ(first->playerState->hp, 150 - first->actions[0].damage);
  ASSERT_EQ(first->enemyStates.size(), 1u);
  EXPECT_TRUE(first->enemyStates[0].alive);
  EXPECT_EQ(first->status, protocol::kOngoingStatus);
  EXPECT_FLOAT_EQ(first->turnSeconds, 30.0f);
  EXPECT_EQ(first->skillStates.size(), 2u);

  const auto again = Turn(started->battleId);
  ASSERT_TRUE(again && again->success);
  EXPECT_TRUE(again->actions.empty());
  EXPECT_EQ(again->playerState->hp, first->playerState->hp);
}

TEST_F(BattleServerTest, OneStageAndIdAlwaysPlayTheSameBattle) {
  // Two battles of the same stage and id, given the same moves, get the same replies.
  std::vector<std::string> plays[2];
  for (std::vector<std::string>& play : plays) {
    // Both battles run on one server under different battle ids, so the sameness has to come from
    // the stage and the id 4 given here.
    const auto started = Start(sandbox::kFullStage, 4);
    ASSERT_TRUE(started);
    for (int round = 0; round < 6; ++round) {
      const auto turn = Turn(started->battleId);
      ASSERT_TRUE(turn);
      play.push_back(engine::JsonUtility::ToJson(*turn));
      // Targets run 0, 1, 2, 0, 1, 2 over the six rounds. Success is not asked for: a refusal,
      // such as for a strike at a dead enemy, is a reply too and has to come at the same point in
      // both battles.
      const auto action = Act(started->battleId, protocol::kAttackWord, "", round % 3);
      ASSERT_TRUE(action);
      play.push_back(engine::JsonUtility::ToJson(*action));
    }
  }
  EXPECT_EQ(plays[0], plays[1]);
}

TEST_F(BattleServerTest, BattlesPlayToTheirEndAndTheFinishGrantsTheVictorsRewards) {
  for (const char* stage : {sandbox::kOneEnemyStage, sandbox::kFullStage}) {
    const auto started = Start(stage);
    ASSERT_TRUE(started);
    std::string status = Text(protocol::kOngoingStatus);
    bool allyActed = false;
    // The limit of 100 rounds turns a battle that never ends into a failed check after the loop
    // instead of a hang.
    for (int round = 0; round < 100 && status == protocol::kOngoingStatus; ++round) {
      const auto turn = Turn(started->battleId);
      ASSERT_TRUE(turn && turn->success) << stage;
      for (const TurnAction& action : turn->actions) allyActed = allyActed || !action.allyKey.empty();
      status = turn->status;
      // The others' actions can end the battle. No player's turn follows then, so the loop stops
      // before sending an attack that would be refused.
      if (status != protocol::kOngoingStatus) break;
      // The scan has no bound of its own: it relies on an ongoing battle having a living enemy.
      // With dead, dead, alive it stops at 2.
      int target = 0;
      while (!turn->enemyStates[static_cast<std::size_t>(target)].alive) ++target;
      const auto action = Act(started->battleId, protocol::kAttackWord, "", target);
      ASSERT_TRUE(action && action->success) << stage << " " << (action ? action->message : "");
      status = action->status;
    }
    ASSERT_NE(status, protocol::kOngoingStatus) << stage;
    EXPECT_EQ(allyActed, !started->allies.empty()) << stage;
    // Read before Finish, which adds a victor's reward to the stored player document; the balance
    // is read afresh afterwards and compared with this one.
    const int coinsBefore = PlayerDocument()["statA"].get<int>();
    const auto finish = Finish(started->battleId, status);
    ASSERT_TRUE(finish && finish->success) << stage;
    EXPECT_EQ(finish->result, status);
    if (status == protocol::kVictoryStatus) {
      ASSERT_TRUE(finish->rewards) << stage;
      EXPECT_GT(finish->rewards->amountA, 0);
      ASSERT_FALSE(finish->rewards->items.empty());
      EXPECT_EQ(PlayerDocument()["statA"].get<int>(), coinsBefore + finish->rewards->amountA);
    } else {
      EXPECT_FALSE(finish->rewards) << stage;
    }
    const auto twice = Finish(started->battleId, status);
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->message, rules::kAlreadyFinished);
  }
}

// One battle carries all four actions, so the numbers build on one another: energy goes from 20 to
// 35 and the spark takes it back to 20. The Turn between actions is needed because an accepted
// action uses up the player's turn.
TEST_F(BattleServerTest, ActionsApplyTheirRules) {
  const int battle = StartToPlayerTurn(sandbox::kOneEnemyStage);
  const auto energy = Act(battle, protocol::kEnergyWord);
  ASSERT_TRUE(energy && energy->success && energy->result);
  EXPECT_EQ(energy->result->word, protocol::kEnergyWord);
  EXPECT_EQ(energy->result->energyAmount, 15);
  EXPECT_EQ(energy->playerState->energy, 35);

  ASSERT_TRUE(Turn(battle));
  const auto stance = Act(battle, protocol::kStanceWord);
  ASSERT_TRUE(stance && stance->success);
  ASSERT_TRUE(stance->playerState->statuses);
  ASSERT_EQ(stance->playerState->statuses->size(), 1u);
  EXPECT_EQ((*stance->playerState->statuses)[0].kind, "guard");

  ASSERT_TRUE(Turn(battle));
  const int bombs = OwnedAmount(PlayerDocument(), "item_bomb");
  const auto bomb = Act(battle, protocol::kItemWord, "item_bomb", 0);
  ASSERT_TRUE(bomb && bomb->success && bomb->result);
  EXPECT_EQ(bomb->result->word, protocol::kItemWord);
  EXPECT_EQ(bomb->result->damage, 30);
  // The slime starts with 60 and nothing before this has hurt it, so a bomb of 30 leaves 30 and it
  // lives on as the spark's target.
  EXPECT_EQ(bomb->enemyStates[0].hp, 30);
  EXPECT_EQ(OwnedAmount(PlayerDocument(), "item_bomb"), bombs - 1);

  ASSERT_TRUE(Turn(battle));
  const auto spark = Act(battle, protocol::kSkillActionWord, "skill_spark", 0);
  ASSERT_TRUE(spark && spark->success && spark->result);
  EXPECT_EQ(spark->word, protocol::kSkillWord);
  EXPECT_EQ(spark->result->skillId, "skill_spark");
  EXPECT_EQ(spark->result->hpCost, 5);
  EXPECT_EQ(spark->playerState->energy, 35 - 15);
  EXPECT_EQ(spark->skillStates[0].cooldown, 2);
}

TEST_F(BattleServerTest, RefusesWhatASoundServerRefuses) {
  // A row's closure plays a battle of its own where it needs one and returns the last reply's
  // text, so the rows do not depend on their order. Nothing is played until the loop at the end
  // calls them.
  struct Case {
    const char* name;
    std::function<std::string()> play;
    std::string message;
  };
  const Case cases[] = {
      {"an action before the player's turn",
       [&] { return ActResult(Start(sandbox::kOneEnemyStage)->battleId, protocol::kAttackWord); },
       rules::kNotYourTurn},
      {"a second action in one turn",
       [&] {
         const int battle = StartToPlayerTurn(sandbox::kOneEnemyStage);
         ActResult(battle, protocol::kEnergyWord);
         return ActResult(battle, protocol::kAttackWord);
       },
       rules::kNotYourTurn},
      {"an unknown battle", [&] { return ActResult(999, protocol::kAttackWord); }, rules::kUnknownBattle},
      {"a turn of an unknown battle", [&] { return Turn(999)->message; }, rules::kUnknownBattle},
      {"a skill on cooldown",
       [&] {
         // Energy is gathered first, 20 to 35, to leave more for the second mend. The first mend
         // starts the cooldown, and the one a turn later has to be refused for that and not for
         // want of energy.
         const int battle = StartToPlayerTurn(sandbox::kOneEnemyStage);
         ActResult(battle, protocol::kEnergyWord);
         Turn(battle);
         ActResult(battle, protocol::kSkillActionWord, "skill_mend");
         Turn(battle);
         return ActResult(battle, protocol::kSkillActionWord, "skill_mend");
       },
       rules::kSkillCooling},
      {"a skill while sealed",
       [&] {
         // The warden seals now and then; wait for it, standing guard meanwhile.
         const int battle = Start(sandbox::kFullStage)->battleId;
         // There are two ways out without a seal, and their texts differ from the expected
         // refusal, so a battle that never gives the occasion fails and says why.
         for (int round = 0; round < 20; ++round) {
           const auto turn = Turn(battle);
           if (!turn || turn->status != protocol::kOngoingStatus) return std::string("ended unsealed");
           // The statuses are optional in a reply, and value_or turns a missing list into an empty
           // one. The loop keeps the returned copy alive while it runs.
           for (const EffectEntry& status : turn->playerState->statuses.value_or(std::vector<EffectEntry>{}))
             if (status.kind == protocol::kSkillBlockStatus)
               return ActResult(battle, protocol::kSkillActionWord, "skill_mend");
           // Without an accepted action the next Turn would only report the state, and the warden
           // would get no further chance to seal.
           ActResult(battle, protocol::kStanceWord);
         }
         return std::string("never sealed");
       },
       Text(protocol::kSkillsBlockedRefusal)},
      {"a skill beyond the energy",
       [&] {
         // Spark takes 15 of the 20 energy and leaves 5, too little for mend. A second spark would
         // not do here, since it would be cooling down as well.
         const int battle = StartToPlayerTurn(sandbox::kOneEnemyStage);
         ActResult(battle, protocol::kSkillActionWord, "skill_spark");
         Turn(battle);
         return ActResult(battle, protocol::kSkillActionWord, "skill_mend");
       },
       rules::kNoEnergy},
      {"a skill the player lacks",
       [&] { return ActResult(StartToPlayerTurn(sandbox::kOneEnemyStage), protocol::kSkillActionWord, "skill_x"); },
       rules::kUnknownSkill},
      {"an item the player lacks",
       [&] { return ActResult(StartToPlayerTurn(sandbox::kOneEnemyStage), protocol::kItemWord, "item_feather"); },
       rules::kNoItem},
      {"a target beyond the field",
       [&] { return ActResult(StartToPlayerTurn(sandbox::kOneEnemyStage), protocol::kAttackWord, "", 1); },
       rules::kNoSuchTarget},
      {"an unknown action", [&] { return ActResult(StartToPlayerTurn(sandbox::kOneEnemyStage), "dance"); },
       rules::kUnknownAction},
      {"a retreat from a stage without one",
       [&] { return Finish(StartToPlayerTurn(sandbox::kFullStage), protocol::kRetreatOutcome)->message; },
       Text(protocol::kRetreatRefusal)},
      {"a victory claimed in a battle that goes on",
       [&] { return Finish(StartToPlayerTurn(sandbox::kOneEnemyStage), protocol::kVictoryStatus)->message; },
       rules::kWrongOutcome},
      {"an unknown stage", [&] { return Start("nowhere")->message; }, rules::kUnknownStage},
      {"an unknown mode", [&] { return Start(sandbox::kOneEnemyStage, 1, "arena")->message; }, rules::kUnknownMode},
  };
  for (const Case& c : cases) EXPECT_EQ(c.play(), c.message) << c.name;
}

TEST_F(BattleServerTest, ADefeatedTargetCannotBeStruck) {
  // Two bombs take the wisp's 40 hit points in the full stage.
  const int battle = StartToPlayerTurn(sandbox::kFullStage);
  // Target 2 is the wisp. A bomb takes 30, so its 40 falls to 10 and the second bomb finishes it.
  ASSERT_EQ(ActResult(battle, protocol::kItemWord, "item_bomb", 2), "accepted");
  ASSERT_TRUE(Turn(battle));
  const auto second = Act(battle, protocol::kItemWord, "item_bomb", 2);
  ASSERT_TRUE(second && second->success);
  ASSERT_FALSE(second->enemyStates[2].alive);
  // Gives the turn back to the player, so that the refusal below is for the dead target and not
  // for acting out of turn.
  ASSERT_TRUE(Turn(battle));
  // A refused action does not use up the turn: the item after it, sent without another Turn, is
  // judged by itself and refused for want of a bomb.
  EXPECT_EQ(ActResult(battle, protocol::kAttackWord, "", 2), rules::kDeadTarget);
  // The bombs are spent: none is left to use.
  EXPECT_EQ(ActResult(battle, protocol::kItemWord, "item_bomb", 0), rules::kNoItem);
}

TEST_F(BattleServerTest, AnActionAfterTheTurnTimeIsRefusedAndEndsTheTurn) {
  const int battle = StartToPlayerTurn(sandbox::kOneEnemyStage);
  // Puts the server's clock 60 seconds on, past the 30 that the turn allows, without any waiting.
  server->SetDocument(sandbox::kBattleSettings, {{"clockOffset", 60}});
  EXPECT_EQ(ActResult(battle, protocol::kAttackWord), protocol::kTimeUpRefusal);
  EXPECT_EQ(ActResult(battle, protocol::kAttackWord), rules::kNotYourTurn);
  // The new turn is timed by the clock as it now stands: the offset stays at 60, yet the action
  // below is in time.
  const auto turn = Turn(battle);
  ASSERT_TRUE(turn && turn->success);
  EXPECT_EQ(turn->actions.size(), 1u);
  EXPECT_EQ(ActResult(battle, protocol::kEnergyWord), "accepted");
}

// The one-enemy stage lets the player leave, unlike the full stage. A retreat settles the battle
// as a victory does, so no action is taken after it, but it brings no rewards.
TEST_F(BattleServerTest, ARetreatEndsTheBattle) {
  const int battle = StartToPlayerTurn(sandbox::kOneEnemyStage);
  const auto retreat = Finish(battle, protocol::kRetreatOutcome);
  ASSERT_TRUE(retreat && retreat->success);
  EXPECT_EQ(retreat->result, protocol::kRetreatOutcome);
  EXPECT_FALSE(retreat->rewards);
  EXPECT_EQ(ActResult(battle, protocol::kAttackWord), rules::kBattleOver);
}

}  // namespace
