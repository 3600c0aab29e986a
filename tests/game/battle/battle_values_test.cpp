// The battle's value types, without a scene: the phase, the hit splitter, the turn clock and the unit
// roster.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessivane/battle/BattleState.h"
#include "tessivane/battle/HitSplitter.h"
#include "tessivane/battle/Protocol.h"
#include "tessivane/battle/TurnClock.h"
#include "tessivane/battle/TurnConstants.h"
#include "tessivane/battle/UnitRoster.h"

using namespace tessivane::battle;

namespace {

// Fills in just the slot and the hit points, which are what the roster tests below depend on.
EnemyUnitData Enemy(std::string_view slot, int hp) {
  EnemyUnitData enemy;
  enemy.slotKey = std::string(slot);
  enemy.hp = hp;
  return enemy;
}

// The loop ends on an empty optional, not on a zero amount, so hits of 0 are collected too, as in
// 0, 0, 2.
std::vector<int> DealAll(HitSplitter& hits) {
  std::vector<int> dealt;
  while (std::optional<int> amount = hits.Next()) dealt.push_back(*amount);
  return dealt;
}

TEST(BattleStateTest, OnlyTheEndingPhasesAreOver) {
  for (BattleState state : {BattleState::Won, BattleState::LostOrLeft, BattleState::Ended})
    EXPECT_TRUE(IsOver(state));
  for (BattleState state :
       {BattleState::NotSetUp, BattleState::SettingUp, BattleState::PlayerTurn, BattleState::Busy})
    EXPECT_FALSE(IsOver(state));
}

TEST(HitSplitterTest, EveryHitDealsTheShareAndTheLastTheRemainder) {
  struct Case {
    int total;
    int hits;
    std::vector<int> dealt;
  };
  // The share is rounded down and the last hit makes up the difference: 10 in 3 gives 3, 3 and 10
  // - 6 = 4, and 2 in 3 gives 0, 0 and 2. A count of zero or less is dealt as a single hit, so no
  // damage is lost.
  for (const Case& test : {Case{10, 1, {10}}, Case{10, 3, {3, 3, 4}}, Case{2, 3, {0, 0, 2}}, Case{0, 2, {0, 0}},
                           Case{7, 0, {7}}, Case{7, -4, {7}}}) {
    SCOPED_TRACE(testing::Message() << test.total << " in " << test.hits);
    HitSplitter hits;
    hits.Arm(kEnemySlotKey0, test.total, test.hits, false, false, 50);
    // Pending tells of hits still to deal, not of damage: it holds for a total of 0 as well.
    EXPECT_TRUE(hits.Pending());
    EXPECT_EQ(DealAll(hits), test.dealt);
    EXPECT_FALSE(hits.Pending());
    EXPECT_TRUE(hits.AllApplied());
    EXPECT_EQ(hits.Next(), std::nullopt);
  }
}

TEST(HitSplitterTest, ResetDisarmsAndTheShownHpStopsAtZero) {
  HitSplitter hits;
  EXPECT_FALSE(hits.Pending());
  EXPECT_TRUE(hits.AllApplied());
  hits.Arm(kPlayerKey, 30, 2, true, true, 20);
  EXPECT_TRUE(hits.Critical());
  EXPECT_TRUE(hits.Missed());
  EXPECT_EQ(hits.TargetKey(), kPlayerKey);
  // The last argument of Arm is the hit points shown at the start: 20 - 15 leaves 5, and 5 - 15
  // stops at 0. Lowering them does not deal a hit, so both hits are still waiting when Reset drops
  // them.
  EXPECT_EQ(hits.Lower(15), 5);
  EXPECT_EQ(hits.Lower(15), 0);
  hits.Reset();
  EXPECT_FALSE(hits.Pending());
  EXPECT_FALSE(hits.Missed());
  EXPECT_EQ(hits.Next(), std::nullopt);
  // Arming again starts the count over.
  hits.Arm(kPlayerKey, 4, 2, false, false, 10);
  EXPECT_EQ(DealAll(hits), (std::vector<int>{2, 2}));
}

TEST(TurnClockTest, ATurnGetsWhatIsLeftOfTheRepliesLimitElseTheGivenSeconds) {
  TurnClock clock;
  // With no reply marked, the given seconds count, and zero or less falls back to the default.
  EXPECT_FLOAT_EQ(clock.TurnSeconds(5.0f, 7.0f), 7.0f);
  EXPECT_FLOAT_EQ(clock.TurnSeconds(5.0f, 0.0f), kDefaultTurnSeconds);
  EXPECT_FLOAT_EQ(clock.TurnSeconds(5.0f, -1.0f), kDefaultTurnSeconds);
  clock.MarkReply(10.0f, 30.0f);
  // The limit runs from the reply's moment: 30 seconds from 10 end at 40, so at 22 there are 18
  // left. At 60 the sum is -20, and the minimum steps in.
  EXPECT_FLOAT_EQ(clock.TurnSeconds(10.0f, 7.0f), 30.0f);
  EXPECT_FLOAT_EQ(clock.TurnSeconds(22.0f, 7.0f), 18.0f);
  // However long the others' playback took, the player gets the shortest turn.
  EXPECT_FLOAT_EQ(clock.TurnSeconds(60.0f, 7.0f), kMinimumTurnSeconds);
  clock.ForgetReply();
  EXPECT_FLOAT_EQ(clock.TurnSeconds(22.0f, 7.0f), 7.0f);
}

TEST(TurnClockTest, TheCountdownKeepsItsDeadlineForWhatIsLeft) {
  TurnClock clock;
  EXPECT_FLOAT_EQ(clock.CountdownSeconds(), 0.0f);
  EXPECT_FLOAT_EQ(clock.StartCountdown(100.0, 12.0f), 12.0f);
  EXPECT_DOUBLE_EQ(clock.Deadline(), 112.0);
  EXPECT_FLOAT_EQ(clock.Remaining(104.5), 7.5f);
  // At 111.8 there is 0.2 left of the deadline at 112, less than the minimum, so the minimum is
  // returned, just as it is long after the deadline.
  EXPECT_FLOAT_EQ(clock.Remaining(111.8), kMinimumTurnSeconds);
  EXPECT_FLOAT_EQ(clock.Remaining(200.0), kMinimumTurnSeconds);
  EXPECT_FLOAT_EQ(clock.StartCountdown(0.0, 0.0f), kDefaultTurnSeconds);
  EXPECT_FLOAT_EQ(clock.CountdownSeconds(), kDefaultTurnSeconds);
}

TEST(TurnClockTest, TheCountdownShowsWholeSecondsRoundedUp) {
  struct Case {
    double remaining;
    int shown;
  };
  // A deadline 12 s after a late moment reads back a hair over 12.
  const double late = 5.85;
  // Rounding up alone would show the first case as 13, since the sum comes out slightly above 12.
  // A hair over a whole second therefore has to count as that second, while 11.2 still shows 12.
  for (const Case& test :
       {Case{(late + 12.0) - late, 12}, Case{11.2, 12}, Case{11.0, 11}, Case{0.5, 1}, Case{0.0, 0}}) {
    SCOPED_TRACE(test.remaining);
    EXPECT_EQ(TurnClock::WholeSecondsLeft(test.remaining), test.shown);
  }
}

// The expected number is a position in the list, not a slot: with slot 2 listed first and slot 0
// second, slot 0 wins and the answer is 1.
TEST(UnitRosterTest, TheDefaultTargetIsTheFirstLivingEnemyBySlotThenByList) {
  struct Case {
    const char* name;
    std::vector<EnemyUnitData> enemies;
    int expected;
  };
  const Case cases[] = {
      {"slot 2 listed before slot 0", {Enemy(kEnemySlotKey2, 5), Enemy(kEnemySlotKey0, 5)}, 1},
      {"slot 0 dead", {Enemy(kEnemySlotKey2, 5), Enemy(kEnemySlotKey0, 0)}, 0},
      {"an unknown slot, alive, after the dead", {Enemy(kEnemySlotKey1, 0), Enemy("elsewhere", 3)}, 1},
      {"all dead", {Enemy(kEnemySlotKey0, 0), Enemy(kEnemySlotKey1, -2)}, -1},
      {"none", {}, -1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    UnitRoster roster;
    roster.enemies = test.enemies;
    EXPECT_EQ(roster.DefaultTarget(), test.expected);
    // True means that the target was chosen anew. That holds even when nobody is alive and the
    // choice comes to -1.
    EXPECT_TRUE(roster.KeepTargetAlive());
    EXPECT_EQ(roster.selectedTarget, test.expected);
  }
}

TEST(UnitRosterTest, OnlyALivingEnemyCanBeChosenAndALivingChoiceStays) {
  UnitRoster roster;
  roster.enemies = {Enemy(kEnemySlotKey2, 5), Enemy(kEnemySlotKey0, 5), Enemy(kEnemySlotKey1, 0)};
  // Slot 0 at index 1 would be the default, but a living choice is kept even so. A failed
  // SelectTarget leaves the choice alone too.
  roster.selectedTarget = 0;
  EXPECT_FALSE(roster.KeepTargetAlive());
  EXPECT_EQ(roster.selectedTarget, 0);
  EXPECT_FALSE(roster.SelectTarget(kEnemySlotKey1));  // dead
  EXPECT_FALSE(roster.SelectTarget("elsewhere"));
  EXPECT_EQ(roster.selectedTarget, 0);
  EXPECT_TRUE(roster.SelectTarget(kEnemySlotKey0));
  EXPECT_EQ(roster.selectedTarget, 1);
  roster.enemies[1].hp = 0;
  EXPECT_TRUE(roster.KeepTargetAlive());
  EXPECT_EQ(roster.selectedTarget, 0);
  // An index outside the list is treated like a dead target and replaced by the default, here the
  // one enemy still alive.
  roster.selectedTarget = 9;  // outside the list
  EXPECT_TRUE(roster.KeepTargetAlive());
  EXPECT_EQ(roster.selectedTarget, 0);
}

TEST(UnitRosterTest, KeysAndHitPointsByUnit) {
  UnitRoster roster;
  BattleSetupReply reply;
  reply.player = PlayerUnitData{};
  reply.player->hp = 80;
  reply.player->energy = 12;
  // Listed against their slot order, so that a mix-up of list index and slot number would show.
  reply.enemies = {Enemy(kEnemySlotKey1, 30), Enemy(kEnemySlotKey0, 20)};
  reply.allies.resize(2);
  reply.allies[1].hp = 45;
  roster.Assign(reply);
  EXPECT_EQ(roster.playerHp, 80);
  EXPECT_EQ(roster.playerEnergy, 12);
  EXPECT_EQ(roster.IndexOfEnemy(kEnemySlotKey0), 1);
  EXPECT_EQ(roster.IndexOfEnemy(kEnemySlotKey2), -1);
  EXPECT_EQ(roster.GetEnemySlotKey(0), kEnemySlotKey1);
  for (int outside : {-1, 2}) EXPECT_EQ(roster.GetEnemySlotKey(outside), kEnemySlotKey0);

  struct Case {
    std::string key;
    std::optional<int> hp;
  };
  const std::string ally = std::string(kAllyKeyPrefix);
  // An empty key stands for the player. An ally's key is the prefix and an index, so with two
  // allies "2" is out of range and "x" is no index. Unknown units give an empty optional, which
  // cannot be mistaken for 0 hit points.
  for (const Case& test :
       {Case{std::string(kPlayerKey), 80}, Case{"", 80}, Case{ally + "1", 45}, Case{ally + "2", std::nullopt},
        Case{ally + "x", std::nullopt}, Case{std::string(kEnemySlotKey0), 20},
        Case{std::string(kEnemySlotKey2), std::nullopt}}) {
    SCOPED_TRACE(test.key);
    EXPECT_EQ(roster.RecordedHp(test.key), test.hp);
  }
}

TEST(UnitRosterTest, ShownEnemyHpIsHeldWhileATurnPlaysAndNeverGoesBelowZero) {
  UnitRoster roster;
  roster.enemies = {Enemy(kEnemySlotKey0, 20), Enemy(kEnemySlotKey1, 8)};
  // Without held values the records count; an unknown enemy shows nothing.
  EXPECT_EQ(roster.GetShownEnemyHp(kEnemySlotKey0), 20);
  EXPECT_EQ(roster.GetShownEnemyHp(kEnemySlotKey2), 0);
  roster.LowerShownEnemyHp(kEnemySlotKey0, 5);
  EXPECT_EQ(roster.GetShownEnemyHp(kEnemySlotKey0), 20);

  // Copies the recorded hit points, 20 and 8, and from here the shown values go their own way: 20
  // - 5 = 15 although the record says 2, and 8 - 50 stops at 0. Before the first hold there is no
  // copy to lower, so the earlier call changes nothing.
  roster.HoldEnemyHp();
  roster.enemies[0].hp = 2;  // the reply's record already holds the end of the turn
  roster.LowerShownEnemyHp(kEnemySlotKey0, 5);
  roster.LowerShownEnemyHp(kEnemySlotKey1, 50);
  EXPECT_EQ(roster.GetShownEnemyHp(kEnemySlotKey0), 15);
  EXPECT_EQ(roster.GetShownEnemyHp(kEnemySlotKey1), 0);
  // Holding again takes a new copy from the records, so the shown value catches up with the 2
  // recorded above.
  roster.HoldEnemyHp();
  EXPECT_EQ(roster.GetShownEnemyHp(kEnemySlotKey0), 2);
}

}  // namespace
