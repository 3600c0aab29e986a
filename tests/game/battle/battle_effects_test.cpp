#include <gtest/gtest.h>

#include <string>

#include "tessivane/battle/PlayConstants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/battle/TurnConstants.h"
#include "tests/support/BattleFixture.h"

using namespace tessivane::battle;

namespace {

class BattleEffectsTest : public testing_support::BattleTest {
 protected:
  BattleEffectsTest() : BattleTest(testing_support::kEnteredBattle) {}

  // In the player's turn, the player's item answered with `effects` (a JSON list), which show after
  // the item's clip; runs until the first text shows.
  void ItemWithEffects(const std::string& effects) {
    TurnToThePlayer();
    controller()->combatTexts->ReleaseAll();
    NextBattleReply(R"({"success": true, "message": "", "word": "item", "status": "ongoing",
        "result": {"word": "item"}, "effects": )" +
                    effects + "}");
    controller()->UseItem("item_tonic");
    ASSERT_TRUE(RunUntil([this] { return !Texts().empty(); }));
  }
  // Enemy 0's turn, whose action brings `ticks` (a JSON list) and the player's state `playerState`.
  void EnemyTurnWithTicks(const std::string& ticks, const std::string& playerState) {
    Arrive(kEnemySlotKey0,
           R"({"success": true, "status": "ongoing", "turnSeconds": 30, "playerState": )" + playerState +
               R"(, "actions": [{"actorKey": "foe0", "word": "idle", "statusTicks": )" + ticks + "}]}");
  }
};

TEST_F(BattleEffectsTest, AnEffectListShowsOneEntryEveryFifthOfASecond) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  ItemWithEffects(R"([
      {"kind": "energy", "type": "amount", "targetKey": "player", "amount": 5},
      {"kind": "mystery", "type": "unlisted", "targetKey": "player", "amount": 5},
      {"kind": "burn", "type": "counted", "targetKey": "enemy_1"},
      {"isWord": true, "wordKind": "immune", "targetKey": "enemyX"},
      {"kind": "", "type": "amount", "label": "", "targetKey": "enemy_7", "amount": 0}])");

  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "+5 EN");
  EXPECT_EQ(TextPlaces()[0].x, CombatTextManager::playerAnchor.x);
  player->RunSeconds(0.3);
  EXPECT_EQ(Texts().size(), 1u);  // the unlisted type shows nothing, and still takes its time
  player->RunSeconds(0.2);
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[1], "burn");  // a count of 0 shows the label alone
  EXPECT_EQ(TextPlaces()[1].x, CombatTextManager::GetAnchor(c->Roster().enemies[1].slotKey).x);
  player->RunSeconds(0.2);
  ASSERT_EQ(Texts().size(), 3u);
  EXPECT_EQ(Texts()[2], std::string(kSpecialWord) + std::string(kStatusWordSuffix));
  EXPECT_EQ(TextPlaces()[2].x, CombatTextManager::enemyAnchor0.x);
  player->RunSeconds(0.2);
  ASSERT_EQ(Texts().size(), 4u);  // no label, no kind: the default label alone, at enemy slot 0
  EXPECT_EQ(TextPlaces()[3].x, CombatTextManager::enemyAnchor0.x);
  // The list takes its fifth entry's time too; then the item's tail, and the turn is over.
  player->RunSeconds(0.3);
  EXPECT_TRUE(c->actionTrack->HasPendingKey());
  player->RunSeconds(0.2);
  EXPECT_FALSE(c->actionTrack->HasPendingKey());
}

// What one effect entry shows, by its type, its kind and its positive flag.
TEST_F(BattleEffectsTest, EachEffectKindShowsItsOwnText) {
  struct Case {
    const char* entry;
    std::string text;
  };
  const Case cases[] = {
      {R"("type": "amount", "kind": "energy", "amount": 5)", "+5 EN"},
      {R"("type": "amount", "kind": "heal", "amount": 5)", "+5"},
      {R"("type": "amount", "kind": "shield", "label": "Ward", "amount": 5, "positive": true)", "Ward 5"},
      {R"("type": "amount", "kind": "drain", "amount": 5, "positive": true)", "drain 5"},
      {R"("type": "amount", "kind": "mystery", "amount": 5, "positive": true)", "+5"},
      {R"("type": "amount", "kind": "mystery", "amount": 5)", "mystery 5"},
      {R"("type": "amount", "kind": "heal", "label": "Mend", "amount": 0)", "Mend"},
      {R"("type": "harm", "kind": "burn", "amount": 9)", "burn"},
      {R"("type": "flagged", "kind": "regen", "label": "Regen", "positive": true)", "Regen"},
      {R"("type": "flagged", "kind": "regen", "label": "Regen", "amount": 3)", "Regen"},
  };
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.entry);
    ItemWithEffects(std::string(R"([{"targetKey": "player", )") + test.entry + "}]");
    EXPECT_EQ(Texts(), (std::vector<std::string>{test.text}));
    ASSERT_TRUE(RunToTurnsEnd());
  }
}

TEST_F(BattleEffectsTest, StatusTicksShowAndWriteTheirValues) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  UnitActor* wisp = c->FindActor(kEnemySlotKey2);
  EnemyTurnWithTicks(R"([
      {"kind": "harm", "label": "burn", "amount": 30, "targetKey": "enemy_2", "hpAfter": 0, "count": 1},
      {"kind": "mystery", "targetKey": "player"},
      {"kind": "harm", "label": "burn", "amount": 0, "targetKey": "player", "hpAfter": 1},
      {"kind": "restore", "subKind": "energy", "restoreAmount": 5, "targetKey": "player"},
      {"kind": "harm", "subKind": "poison", "amount": 4, "targetKey": "player", "hpAfter": 33, "count": 2},
      {"kind": "harm", "label": "burn", "amount": 30, "targetKey": "enemy_2", "hpAfter": 0, "count": 0}])",
                     R"({"hp": 50, "energy": 7})");
  // The bar shows something else until the energy's tick.
  c->statusBars->SetEnergy(10);

  // The enemy's tick at once: its text, hp, gauge, icon and death.
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "burn 30 (1)");
  EXPECT_EQ(c->Roster().enemies[2].hp, 0);
  EXPECT_EQ(c->PanelOf(kEnemySlotKey2)->current, 0);
  EXPECT_FALSE(c->actionTrack->Find(kEnemySlotKey2)->active);
  EXPECT_TRUE(wisp->isDead);

  // Ticks that show nothing take no time: the energy comes next, from the controller's value.
  player->RunSeconds(0.3);
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[1], "+5 EN");
  EXPECT_EQ(c->statusBars->energy, 7);
  EXPECT_NE(c->Roster().playerHp, 1);
  player->RunSeconds(0.2);
  ASSERT_EQ(Texts().size(), 3u);
  EXPECT_EQ(Texts()[2], "poison 4 (2)");  // no label: the sub-kind labels it
  EXPECT_EQ(c->Roster().playerHp, 33);
  EXPECT_EQ(c->statusBars->hp, 33);
  player->RunSeconds(0.2);
  EXPECT_EQ(Texts().size(), 4u);  // the second tick on the dead enemy: its text, no second death
}

TEST_F(BattleEffectsTest, AFailedTickIsLoggedAndTheNextStillFollows) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  c->statusBars = nullptr;
  EnemyTurnWithTicks(R"([
      {"kind": "harm", "label": "burn", "amount": 4, "targetKey": "player", "hpAfter": 33},
      {"kind": "word", "targetKey": "player"}])",
                     R"({"hp": 50, "energy": 7})");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, kTickErrorPrefix));
  player->RunSeconds(0.1);
  EXPECT_EQ(Texts().size(), 1u);
  player->RunSeconds(0.2);
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[1], std::string(kStatusWord) + std::string(kStatusWordSuffix));
}

}  // namespace
