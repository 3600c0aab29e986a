#include <gtest/gtest.h>

#include <string>

#include "tessivane/battle/PlayConstants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tests/support/BattleFixture.h"

using Probe = tessivane::battle::BattleControllerProbe;

using namespace tessivane::battle;

namespace {

class BattleStatesTest : public testing_support::BattleTest {
 protected:
  BattleStatesTest() : BattleTest(testing_support::kEnteredBattle) {}

 protected:
  SmoothGauge* Gauge(std::string_view slotKey) const { return controller()->PanelOf(slotKey); }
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
  const std::string skill = c->Roster().playerData->skills.at(0).skillId;
  const int shownHp = c->statusBars->hp;
  const int foe1Gauge = Gauge(kEnemySlotKey1)->current;
  Probe::ApplyTurnReplyStates(c, Read<TurnReply>(R"({"success": true,
      "playerState": {"hp": 55, "energy": 999},
      "enemyStates": [{"slotKey": "foe1", "hp": 7, "alive": true}, {"slotKey": "nobody", "hp": 1, "alive": true}],
      "skillStates": [{"skillId": ")" + skill + R"(", "energyCost": 3, "cooldown": 2}]})"));

  EXPECT_EQ(c->Roster().playerHp, 55);
  EXPECT_EQ(c->Roster().playerEnergy, 999);
  EXPECT_EQ(c->statusBars->energy, c->statusBars->maxEnergy);  // the bar's value is clamped
  EXPECT_EQ(c->statusBars->hp, shownHp);
  EXPECT_EQ(EnemyHp(kEnemySlotKey1), 7);
  EXPECT_EQ(Gauge(kEnemySlotKey1)->current, foe1Gauge);
  ASSERT_EQ(c->Roster().playerData->skills.size(), 1u);
  EXPECT_EQ(c->skillBar->slots[0]->cooldownTurns, 2);

  // No skill states: the skills stay as they were.
  Probe::ApplyTurnReplyStates(c, Read<TurnReply>(R"({"success": true, "playerState": {"hp": 50, "energy": 1}})"));
  EXPECT_EQ(c->Roster().playerData->skills.size(), 1u);
  EXPECT_EQ(c->Roster().playerHp, 50);
}

TEST_F(BattleStatesTest, EnemyStatesClampTheGaugesAndEachDeathPlaysOnce) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  const int max0 = Gauge(kEnemySlotKey0)->max;
  UnitActor* wisp = c->FindActor(kEnemySlotKey2);
  ASSERT_NE(wisp, nullptr);
  const TurnReply reply = Read<TurnReply>(R"({"success": true, "enemyStates": [
      {"slotKey": "foe0", "hp": )" + std::to_string(max0 + 20) +
                                          R"(, "alive": true},
      {"slotKey": "foe1", "hp": -5, "alive": true},
      {"slotKey": "foe2", "hp": 0, "alive": false}]})");
  const int recordHp = EnemyHp(kEnemySlotKey0);
  Probe::ApplyEnemyStates(c, reply);

  EXPECT_EQ(Gauge(kEnemySlotKey0)->current, max0);
  EXPECT_EQ(Gauge(kEnemySlotKey1)->current, 0);
  EXPECT_EQ(Gauge(kEnemySlotKey2)->current, 0);
  EXPECT_FALSE(c->actionTrack->Find(kEnemySlotKey2)->active);
  EXPECT_TRUE(wisp->isDead);
  EXPECT_FALSE(wisp->canAnimate);
  EXPECT_EQ(EnemyHp(kEnemySlotKey0), recordHp);  // the records are the turn reply's to write

  // A unit that can no longer animate is not played dead; its icon still goes.
  UnitActor* warden = c->FindActor(kEnemySlotKey1);
  warden->canAnimate = false;
  Probe::ApplyActionResults(c, Read<ActionReply>(R"({"success": true,
      "enemyStates": [{"slotKey": "foe1", "hp": 0, "alive": false}]})"));
  EXPECT_FALSE(warden->isDead);
  EXPECT_FALSE(c->actionTrack->Find(kEnemySlotKey1)->active);
}

TEST_F(BattleStatesTest, AllyStatesDriveTheirPanelsAndRecords) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Roster().allies.size(), 2u);
  const int ally0Gauge = c->allyPanel0->current;
  Probe::RefreshAllyPanels(c);  // without a held reply nothing moves
  EXPECT_EQ(c->allyPanel0->current, ally0Gauge);

  Probe::turnReply(c) = Read<TurnReply>(R"({"success": true, "allyStates": [
      {"index": 1, "hp": 9, "energy": 4, "alive": true},
      {"index": 3, "hp": 2, "energy": 0, "alive": false}]})");
  Probe::RefreshAllyPanels(c);
  EXPECT_EQ(c->Roster().allies[1].hp, 9);
  EXPECT_EQ(c->Roster().allies[1].energy, 4);
  // Every ally past the first shares the second panel: the dead fourth ally leaves it empty.
  EXPECT_EQ(c->allyPanel1->current, 0);
  EXPECT_EQ(c->allyPanel0->current, ally0Gauge);
  EXPECT_FALSE(c->FindActorByIndex(1)->isDead);

  Probe::turnReply(c) = Read<TurnReply>(
      R"({"success": true, "allyStates": [{"index": 0, "hp": 0, "alive": false}]})");
  Probe::RefreshAllyPanels(c);
  EXPECT_EQ(c->allyPanel0->current, 0);
  EXPECT_TRUE(c->FindActorByIndex(0)->isDead);
  EXPECT_FALSE(c->actionTrack->Find(kAllyKey0)->active);
}

TEST_F(BattleStatesTest, AnActionReplyIsWrittenBackIntoThePlayersData) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  const int foe0Gauge = Gauge(kEnemySlotKey0)->current;
  Probe::ApplyActionReplyStates(c, Read<ActionReply>(R"({"success": true,
      "playerState": {"hp": 40, "energy": 3, "statuses": [{"kind": "seal", "turnsLeft": 1}]},
      "enemyStates": [{"slotKey": "foe0", "hp": 12, "alive": true}]})"));
  EXPECT_EQ(c->Roster().playerHp, 40);
  EXPECT_EQ(c->Roster().playerData->hp, 40);
  EXPECT_EQ(c->Roster().playerData->energy, 3);
  ASSERT_EQ(c->Roster().playerData->statuses.size(), 1u);
  EXPECT_EQ(c->Roster().playerData->statuses[0].kind, "seal");
  EXPECT_EQ(EnemyHp(kEnemySlotKey0), 12);
  EXPECT_EQ(Gauge(kEnemySlotKey0)->current, foe0Gauge);

  // Statuses that the reply leaves out stay; an empty list clears them.
  Probe::ApplyActionReplyStates(c,
                                Read<ActionReply>(R"({"success": true, "playerState": {"hp": 39, "energy": 3}})"));
  EXPECT_EQ(c->Roster().playerData->statuses.size(), 1u);
  Probe::ApplyActionReplyStates(
      c, Read<ActionReply>(R"({"success": true, "playerState": {"hp": 39, "energy": 3, "statuses": []}})"));
  EXPECT_TRUE(c->Roster().playerData->statuses.empty());
}

TEST_F(BattleStatesTest, HitsOnAnEnemyShowTheShownHpAndNeverLessThanNothing) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Roster().GetShownEnemyHp(kEnemySlotKey0), EnemyHp(kEnemySlotKey0));
  EXPECT_EQ(c->Roster().GetShownEnemyHp("nobody"), 0);

  Probe::enemyHpByKey(c)[std::string(kEnemySlotKey0)] = 10;
  Probe::ApplyHitOnEnemy(c, kEnemySlotKey0, 4, false);
  EXPECT_EQ(c->Roster().GetShownEnemyHp(kEnemySlotKey0), 6);
  EXPECT_EQ(Gauge(kEnemySlotKey0)->current, 6);
  Probe::ApplyHitOnEnemy(c, kEnemySlotKey0, 25, true);
  EXPECT_EQ(c->Roster().GetShownEnemyHp(kEnemySlotKey0), 0);
  EXPECT_EQ(Gauge(kEnemySlotKey0)->current, 0);
  EXPECT_TRUE(c->FindActor(kEnemySlotKey0)->isDead);
  EXPECT_FALSE(c->actionTrack->Find(kEnemySlotKey0)->active);
}

TEST_F(BattleStatesTest, LookupsFromKeysAndIndexes) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Roster().GetEnemySlotKey(1), c->Roster().enemies[1].slotKey);
  EXPECT_EQ(c->Roster().GetEnemySlotKey(-1), kEnemySlotKey0);
  EXPECT_EQ(c->Roster().GetEnemySlotKey(3), kEnemySlotKey0);
  EXPECT_EQ(c->FindActor(kEnemySlotKey2), c->FindActor(kEnemySlotKey2));
  EXPECT_EQ(c->FindActor(kPlayerKey), nullptr);
  EXPECT_EQ(c->FindActorByIndex(1), c->FindActorByIndex(1));
  EXPECT_EQ(c->FindActorByIndex(5), nullptr);
}

}  // namespace
