/*
 * Checks how the battle controller carries the unit states of a server reply into the roster's
 * records and onto the screen, and at which moment. The tests enter a battle, feed it hand-written
 * JSON replies to a turn request or to the player's attack, and compare the records with gauges,
 * icons and actors. Records take a reply's states at once, while the gauges of units still to be
 * struck wait for the playback or for the player's turn. Replies build on the state left by
 * earlier ones, so the turn has to be moved on with Ready or TurnToThePlayer before the next is
 * fed in.
 */
#include <gtest/gtest.h>

#include <string>

#include "tessivane/battle/PlayConstants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tests/support/BattleFixture.h"

using namespace tessivane::battle;

namespace {

// Gauge gives what the screen shows of a unit and EnemyHp what is recorded for it; many checks
// rest on the two differing for a while.
class BattleStatesTest : public testing_support::BattleTest {
 protected:
  BattleStatesTest() : BattleTest(testing_support::kEnteredBattle) {}

 protected:
  SmoothGauge* Gauge(std::string_view slotKey) const { return controller()->PanelOf(slotKey); }
  // The key has to name an enemy in the roster. IndexOfEnemy answers -1 for an unknown one, which
  // the cast would turn into a huge index.
  int EnemyHp(std::string_view slotKey) const {
    return controller()
        ->Roster()
        .enemies[static_cast<std::size_t>(controller()->Roster().IndexOfEnemy(slotKey))]
        .hp;
  }
};

TEST_F(BattleStatesTest, ATurnReplyGoesToTheRecordsAndLeavesTheGaugesToThePlayback) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  // The reply has to name a skill the player really has, so the id is taken from the roster and
  // spliced into the JSON.
  const std::string skill = c->Roster().playerData->skills.at(0).skillId;
  const int shownHp = c->statusBars->hp;
  const int foe1Gauge = Gauge(kEnemySlotKey1)->current;
  // Enemy 0's turn plays from the reply; the player's turn, which shows the states, is still to come.
  Arrive(kEnemySlotKey0, R"({"success": true, "status": "ongoing", "turnSeconds": 30,
      "actions": [{"actorKey": "foe0", "word": "idle"}],
      "playerState": {"hp": 55, "energy": 999},
      "enemyStates": [{"slotKey": "foe1", "hp": 7, "alive": true}, {"slotKey": "nobody", "hp": 1, "alive": true}],
      "skillStates": [{"skillId": ")" +
                             skill + R"(", "energyCost": 3, "cooldown": 2}]})");

  // The record keeps the 999 as sent, and only the bar cuts it to its maximum. The energy bar
  // follows the reply straight away, while the hit point bar stays where it was until the states
  // are shown.
  EXPECT_EQ(c->Roster().playerHp, 55);
  EXPECT_EQ(c->Roster().playerEnergy, 999);
  EXPECT_EQ(c->statusBars->energy, c->statusBars->maxEnergy);  // the bar's value is clamped
  EXPECT_EQ(c->statusBars->hp, shownHp);
  EXPECT_EQ(EnemyHp(kEnemySlotKey1), 7);
  EXPECT_EQ(Gauge(kEnemySlotKey1)->current, foe1Gauge);
  ASSERT_EQ(c->Roster().playerData->skills.size(), 1u);
  EXPECT_EQ(c->skillBar->slots[0]->cooldownTurns, 2);

  // No skill states: the skills stay as they were.
  Ready(kPlayerKey);
  ASSERT_EQ(c->State(), BattleState::PlayerTurn);
  Arrive(kEnemySlotKey0, R"({"success": true, "status": "ongoing", "turnSeconds": 30,
      "actions": [{"actorKey": "foe0", "word": "idle"}], "playerState": {"hp": 50, "energy": 1}})");
  EXPECT_EQ(c->Roster().playerData->skills.size(), 1u);
  EXPECT_EQ(c->Roster().playerHp, 50);
}

TEST_F(BattleStatesTest, EnemyStatesClampTheGaugesAndEachDeathPlaysOnce) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  const int max0 = Gauge(kEnemySlotKey0)->max;
  UnitActor* wisp = c->FindActor(kEnemySlotKey2);
  ASSERT_NE(wisp, nullptr);
  // With no actions to play, the player's turn opens at once and the states reach the gauges. An
  // enemy sent 20 over its maximum shows the maximum, and -5 shows 0. The state for "foe1" still
  // says alive, so that enemy can be brought down later in the test.
  Arrive(kPlayerKey, R"({"success": true, "status": "ongoing", "turnSeconds": 30, "actions": [], "enemyStates": [
      {"slotKey": "foe0", "hp": )" +
                         std::to_string(max0 + 20) +
                         R"(, "alive": true},
      {"slotKey": "foe1", "hp": -5, "alive": true},
      {"slotKey": "foe2", "hp": 0, "alive": false}]})");
  ASSERT_EQ(c->State(), BattleState::PlayerTurn);

  EXPECT_EQ(Gauge(kEnemySlotKey0)->current, max0);
  EXPECT_EQ(Gauge(kEnemySlotKey1)->current, 0);
  EXPECT_EQ(Gauge(kEnemySlotKey2)->current, 0);
  EXPECT_FALSE(c->actionTrack->Find(kEnemySlotKey2)->active);
  // Playing a death also clears canAnimate, the same flag that keeps the warden below from being
  // played dead, so a unit already dead is not played again.
  EXPECT_TRUE(wisp->isDead);
  EXPECT_FALSE(wisp->canAnimate);

  // The player's strike brings enemy 1 down. A unit that can no longer animate is not played dead;
  // its icon still goes.
  UnitActor* warden = c->FindActor(kEnemySlotKey1);
  warden->canAnimate = false;
  // The strike lands on enemy 0 while the states report enemy 1 dead: deaths are read from the
  // states, not from the target. The icon goes during the playback, hence the wait.
  AttackAnsweredWith(R"({"success": true, "message": "", "word": "attack", "status": "ongoing",
      "result": {"word": "attack", "damage": 1, "targetIndex": 0},
      "enemyStates": [{"slotKey": "foe1", "hp": 0, "alive": false}]})");
  ASSERT_TRUE(RunUntil([c] { return !c->actionTrack->Find(kEnemySlotKey1)->active; }));
  EXPECT_FALSE(warden->isDead);
}

TEST_F(BattleStatesTest, AllyStatesDriveTheirPanelsAndRecords) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Roster().allies.size(), 2u);
  const int ally0Gauge = c->allyPanel0->current;
  // The roster has two allies, so index 3 has no record to change, yet its state still reaches a
  // panel.
  Arrive(kAllyKey1, R"({"success": true, "status": "ongoing", "turnSeconds": 30,
      "actions": [{"allyKey": "partner_1", "allyIndex": 1, "word": "idle"}],
      "allyStates": [{"index": 1, "hp": 9, "energy": 4, "alive": true},
                     {"index": 3, "hp": 2, "energy": 0, "alive": false}]})");
  EXPECT_EQ(c->Roster().allies[1].hp, 9);
  EXPECT_EQ(c->Roster().allies[1].energy, 4);
  // Every ally past the first shares the second panel: the dead fourth ally leaves it empty.
  EXPECT_EQ(c->allyPanel1->current, 0);
  EXPECT_EQ(c->allyPanel0->current, ally0Gauge);
  EXPECT_FALSE(c->FindActorByIndex(1)->isDead);

  Ready(kPlayerKey);
  Arrive(kAllyKey0, R"({"success": true, "status": "ongoing", "turnSeconds": 30,
      "actions": [{"allyKey": "partner_0", "allyIndex": 0, "word": "idle"}],
      "allyStates": [{"index": 0, "hp": 0, "alive": false}]})");
  EXPECT_EQ(c->allyPanel0->current, 0);
  EXPECT_TRUE(c->FindActorByIndex(0)->isDead);
  EXPECT_FALSE(c->actionTrack->Find(kAllyKey0)->active);
}

TEST_F(BattleStatesTest, AnActionReplyIsWrittenBackIntoThePlayersData) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  TurnToThePlayer();
  const int foe0Gauge = Gauge(kEnemySlotKey0)->current;
  // Answers the server did not carry out: nothing plays, the states still count.
  AttackAnsweredWith(R"({"success": true, "message": "", "word": "idle", "status": "ongoing",
      "playerState": {"hp": 40, "energy": 3, "statuses": [{"kind": "seal", "turnsLeft": 1}]},
      "enemyStates": [{"slotKey": "foe0", "hp": 12, "alive": true}]})");
  EXPECT_EQ(c->Roster().playerHp, 40);
  // The player's hit points are kept twice, in the roster and in the player's data, and a reply
  // has to bring both to the same value.
  EXPECT_EQ(c->Roster().playerData->hp, 40);
  EXPECT_EQ(c->Roster().playerData->energy, 3);
  ASSERT_EQ(c->Roster().playerData->statuses.size(), 1u);
  EXPECT_EQ(c->Roster().playerData->statuses[0].kind, "seal");
  EXPECT_EQ(EnemyHp(kEnemySlotKey0), 12);
  EXPECT_EQ(Gauge(kEnemySlotKey0)->current, foe0Gauge);

  // Statuses that the reply leaves out stay; an empty list clears them.
  TurnToThePlayer();
  AttackAnsweredWith(
      R"({"success": true, "message": "", "word": "idle", "status": "ongoing", "playerState": {"hp": 39, "energy": 3}})");
  EXPECT_EQ(c->Roster().playerData->statuses.size(), 1u);
  TurnToThePlayer();
  AttackAnsweredWith(R"({"success": true, "message": "", "word": "idle", "status": "ongoing",
      "playerState": {"hp": 39, "energy": 3, "statuses": []}})");
  EXPECT_TRUE(c->Roster().playerData->statuses.empty());
}

TEST_F(BattleStatesTest, AnAllysHitsOnAnEnemyLowerItsShownHpAndNeverBelowNothing) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Roster().GetShownEnemyHp(kEnemySlotKey0), EnemyHp(kEnemySlotKey0));
  EXPECT_EQ(c->Roster().GetShownEnemyHp("nobody"), 0);

  // Enemy 0 comes to the allies' turn with 10 hp; the allies' strikes then take 4 and 25.
  Arrive(kPlayerKey, R"({"success": true, "status": "ongoing", "turnSeconds": 30, "actions": [],
      "enemyStates": [{"slotKey": "foe0", "hp": 10, "alive": true}]})");
  // The record drops to 0 as soon as this reply arrives, but the shown value follows the strikes:
  // 10 - 4 = 6 after the first ally, then 6 - 25 stops at 0. Until the second strike the enemy
  // must not be played dead, although the reply already calls it so.
  Arrive(kAllyKey0, R"({"success": true, "status": "ongoing", "turnSeconds": 30, "actions": [
      {"allyKey": "partner_0", "allyIndex": 0, "word": "attack", "damage": 4, "targetKey": "foe0"},
      {"allyKey": "partner_1", "allyIndex": 1, "word": "attack", "damage": 25, "targetKey": "foe0",
       "targetDefeated": true}],
      "enemyStates": [{"slotKey": "foe0", "hp": 0, "alive": false}]})");
  ASSERT_TRUE(RunToTurnsEnd());
  EXPECT_EQ(c->Roster().GetShownEnemyHp(kEnemySlotKey0), 6);
  EXPECT_EQ(Gauge(kEnemySlotKey0)->current, 6);
  EXPECT_FALSE(c->FindActor(kEnemySlotKey0)->isDead);
  // Starts the second ally's turn, which plays its strike from the same reply; no new one is fed
  // in.
  Ready(kAllyKey1);
  ASSERT_TRUE(RunToTurnsEnd());
  EXPECT_EQ(c->Roster().GetShownEnemyHp(kEnemySlotKey0), 0);
  EXPECT_EQ(Gauge(kEnemySlotKey0)->current, 0);
  EXPECT_TRUE(c->FindActor(kEnemySlotKey0)->isDead);
  EXPECT_FALSE(c->actionTrack->Find(kEnemySlotKey0)->active);
}

TEST_F(BattleStatesTest, LookupsFromKeysAndIndexes) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Roster().GetEnemySlotKey(1), c->Roster().enemies[1].slotKey);
  // An index outside the list, on either side, falls back to the first slot's key instead of
  // failing.
  EXPECT_EQ(c->Roster().GetEnemySlotKey(-1), kEnemySlotKey0);
  EXPECT_EQ(c->Roster().GetEnemySlotKey(3), kEnemySlotKey0);
  // Asking twice has to give the same actor, so a caller may compare the pointers. The player has
  // no actor to find, and an unknown index gives null.
  EXPECT_EQ(c->FindActor(kEnemySlotKey2), c->FindActor(kEnemySlotKey2));
  EXPECT_EQ(c->FindActor(kPlayerKey), nullptr);
  EXPECT_EQ(c->FindActorByIndex(1), c->FindActorByIndex(1));
  EXPECT_EQ(c->FindActorByIndex(5), nullptr);
}

}  // namespace
