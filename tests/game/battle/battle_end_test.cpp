/*
 * Drives a battle to victory or defeat through its controller and checks what the player sees,
 * what the server is told and what later events leave alone. The tests first reach the player's
 * turn, then end the battle with a status word, either by `EndBy` or by an attack whose queued
 * reply says victory. The end sends one finish command. A won battle fills its reward area from
 * the reply to that command, while a lost one puts the area back to its reset texts. Closing the
 * result panel then shows a popup and leads to the return scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "tessivane/appearance/RewardItemDisplay.h"
#include "tessivane/battle/BattleApiProtocol.h"
#include "tessivane/battle/BattleDataLoader.h"
#include "tessivane/battle/BattleLoaderTexts.h"
#include "tessivane/battle/PlayConstants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/core/TextFormat.h"
#include "tests/support/BattleFixture.h"

using namespace engine;
using namespace tessivane::battle;

namespace {

// The helpers return void because gtest's ASSERT macros need that. A failed ASSERT in one of them
// leaves the helper alone, and the calling test runs on.
class BattleEndTest : public testing_support::BattleTest {
 protected:
  BattleEndTest() : BattleTest(testing_support::kEnteredBattle) {}

  // What may come after the end: a unit's ready event, the application coming back, the player's
  // buttons. None of them ends the battle again.
  void LateEvents() {
    BattleController* c = controller();
    Ready(kEnemySlotKey0);
    c->OnApplicationFocus(true);
    player->Frame();
    // Both buttons are pressed after the battle has ended; the callers count finish commands
    // afterwards, so a press that ended the battle again would show up as a second one.
    c->OnAttack();
    c->OnRetreat();
    // Settling gives any request started above the time to go out before the callers count.
    ASSERT_TRUE(Settle());
  }
  // A battle won by the player's attack, whose finish the server answers with `finishReply`; a won
  // battle is set up again from a start reply first.
  void WinAnsweredWith(const std::string& finishReply) {
    BattleController* c = controller();
    // A test's first win starts from the turn it has already reached. After that the state is Won,
    // so later calls build the battle anew under the same id, with one slime at 60 of 60 hp.
    if (c->State() != BattleState::PlayerTurn) {
      Restage(R"({"success": true, "battleId": )" + std::to_string(c->BattleId()) +
              R"(, "player": {"name": "Hero", "level": 3, "stats": {"maxHp": 100, "maxEnergy": 60, "speed": 10},
                  "hp": 100, "energy": 20}, "enemies": [{"definitionId": "slime", "name": "Slime", "slotKey": "foe0",
                  "level": 2, "stats": {"maxHp": 60, "speed": 6}, "hp": 60}]})");
      TurnToThePlayer();
    }
    ASSERT_EQ(c->State(), BattleState::PlayerTurn);
    // Both replies are queued before the attack, in the order the requests go out: the attack's
    // own, then the finish command that its status sets off. This first reply has no result and no
    // enemy states, so the status word alone ends the battle.
    NextBattleReply(R"({"success": true, "message": "", "word": "attack", "status": "victory"})");
    NextBattleReply(finishReply);
    c->OnAttack();
    ASSERT_TRUE(SettleAll());
    player->Frame();
    ASSERT_EQ(c->State(), BattleState::Won);
  }
};

constexpr std::string_view kFinish = protocol::kFinishCommand;

TEST_F(BattleEndTest, VictoryStopsTheTurnTellsTheServerOnceAndShowsThePanel) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kFullStage)) << startError;
  BattleController* c = controller();
  // A mark that a reset of the reward area would overwrite, as the defeat test shows for the same
  // label.
  c->rewardLabelA->SetText("kept");
  ASSERT_TRUE(EndBy(protocol::kVictoryStatus));
  EXPECT_EQ(c->State(), BattleState::Won);
  EXPECT_FALSE(c->actionTrack->running);
  EXPECT_FALSE(c->turnPanel->activeSelf());
  EXPECT_FALSE(c->targetMarker0->activeSelf());
  EXPECT_FALSE(c->actionMenu->interactable);
  EXPECT_FALSE(c->skillBar->interactable);
  EXPECT_FALSE(c->CountdownRunning());
  EXPECT_FALSE(c->HoldsTurnReply());
  EXPECT_EQ(c->resultLabel->text(), kVictoryTitle);
  EXPECT_TRUE(c->resultPanel->activeSelf());
  // The reward area waits for the finish reply.
  EXPECT_EQ(c->rewardLabelA->text(), "kept");
  // Nothing after the end reaches either end again or goes to the server.
  LateEvents();
  EXPECT_EQ(c->State(), BattleState::Won);
  const auto finishes = Commands(kFinish);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(Field(finishes[0], protocol::kOutcomeField), std::string(protocol::kVictoryStatus));
  EXPECT_EQ(Field(finishes[0], protocol::kBattleIdField), std::to_string(c->BattleId()));
}

TEST_F(BattleEndTest, DefeatResetsTheRewardAreaAndSendsTheDefeat) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
  BattleController* c = controller();
  // An entry left in the reward area, as an earlier battle's rewards would leave it.
  GameObject::Create("earlier reward")->transform()->SetParent(c->rewardContainer.get());
  // Hidden beforehand, so the check below proves that the defeat switches this label on again.
  c->rewardLabelA->gameObject()->SetActive(false);
  ASSERT_EQ(c->rewardContainer->childCount(), 1);
  ASSERT_TRUE(EndBy(protocol::kDefeatStatus));
  LateEvents();
  player->Frame();
  EXPECT_EQ(c->State(), BattleState::LostOrLeft);
  EXPECT_EQ(c->resultLabel->text(), kDefeatTitle);
  EXPECT_EQ(c->rewardLabelA->text(), kRewardResetTextA);
  EXPECT_EQ(c->rewardLabelB->text(), kRewardResetTextB);
  EXPECT_TRUE(c->rewardLabelA->gameObject()->activeSelf());
  EXPECT_TRUE(c->rewardLabelB->gameObject()->activeSelf());
  EXPECT_EQ(c->rewardContainer->childCount(), 0);
  EXPECT_TRUE(c->resultPanel->activeSelf());
  ASSERT_TRUE(Settle());
  const auto finishes = Commands(kFinish);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(Field(finishes[0], protocol::kOutcomeField), std::string(protocol::kDefeatStatus));
}

TEST_F(BattleEndTest, OnlyAWonFinishReplyShowsItsRewards) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
  BattleController* c = controller();
  // The tail of a finish reply: its last brace closes the object that the strings below open, so
  // the same rewards can follow different success and result values.
  const char* rewards = R"("rewards": {"amountA": 0, "amountB": 5, "items": [
      {"category": "item", "key": "item_tonic", "amount": 2},
      {"category": "SKILL", "key": "skill_spark", "amount": 1},
      {"category": "item", "key": "", "amount": 1},
      {"category": "banner", "key": "banner_pine", "amount": 1,
       "extra": {"key": "banner_pine", "title": "banner", "partName": "banner_pine"}}]}})";
  // The first reply fails on `success`, the second on `result`. Rewards need both to be right, and
  // these two carry the same rewards as the winning reply.
  for (const char* ignored : {R"({"success": false, "message": "no", "result": "victory", )",
                              R"({"success": true, "message": "", "result": "defeat", )"}) {
    SCOPED_TRACE(ignored);
    WinAnsweredWith(std::string(ignored) + rewards);
    EXPECT_EQ(c->rewardContainer->childCount(), 0);
  }
  const std::string won = std::string(R"({"success": true, "message": "", "result": "victory", )") + rewards;
  WinAnsweredWith(won);
  // An amount of 0 hides its label, while the 5 of the other amount is filled into its format.
  EXPECT_FALSE(c->rewardLabelA->gameObject()->activeSelf());
  EXPECT_TRUE(c->rewardLabelB->gameObject()->activeSelf());
  EXPECT_EQ(c->rewardLabelB->text(), tessivane::core::FillPlaceholder(kRewardFormatB, 5));
  // Entries in list order: a card, an icon (its category lower-cased), no entry for the empty key.
  auto children = c->rewardContainer->children();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_NE(children[0]->GetComponent<tessivane::appearance::RewardItemDisplay>(), nullptr);
  EXPECT_NE(children[1]->GetComponent<TooltipIcon>(), nullptr);
  EXPECT_NE(children[2]->GetComponent<tessivane::appearance::RewardItemDisplay>(), nullptr);
  // The next battle's rewards replace the first's entries.
  WinAnsweredWith(won);
  // Three entries again and not six: the old ones are gone before the new ones are counted.
  EXPECT_EQ(c->rewardContainer->childCount(), 3);
  // One request for each of the four wins: two with ignored rewards, two with shown ones.
  EXPECT_EQ(Requests(kFinish), 4);
}

TEST_F(BattleEndTest, ConfirmingThePanelSaysHowItEndedAndLeavesTheBattle) {
  // The scene is registered first, with an empty builder, so that leaving the battle has somewhere
  // to go.
  SceneManager::RegisterScene(std::string(kBattleReturnScene), [] {});
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
  BattleController* c = controller();
  ASSERT_TRUE(EndBy(protocol::kVictoryStatus));
  c->OnResultClosed();
  EXPECT_FALSE(c->resultPanel->activeSelf());
  EXPECT_EQ(Popup(), kWonConfirmMessage);
  // Closing the panel has also emptied the loader's stage asset, before the return scene is waited
  // for.
  EXPECT_FALSE(BattleDataLoader::Instance->stageAsset);
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == kBattleReturnScene; }));
}

TEST_F(BattleEndTest, ConfirmingALostBattleSaysSo) {
  SceneManager::RegisterScene(std::string(kBattleReturnScene), [] {});
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
  ASSERT_TRUE(EndBy(protocol::kDefeatStatus));
  controller()->OnResultClosed();
  EXPECT_EQ(Popup(), kEndConfirmMessage);
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == kBattleReturnScene; }));
}

}  // namespace
