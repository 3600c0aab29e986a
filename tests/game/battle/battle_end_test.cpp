#include <gtest/gtest.h>

#include <string>

#include "tessivane/appearance/RewardItemDisplay.h"
#include "tessivane/battle/BattleDataLoader.h"
#include "tessivane/battle/PlayConstants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/core/TextFormat.h"
#include "tests/support/BattleFixture.h"

using Probe = tessivane::battle::BattleControllerProbe;

using namespace engine;
using namespace tessivane::battle;

namespace {

class BattleEndTest : public testing_support::BattleTest {
 protected:
  BattleEndTest() : BattleTest(testing_support::kEnteredBattle) {}
};

constexpr std::string_view kFinish = protocol::kFinishCommand;

TEST_F(BattleEndTest, VictoryStopsTheTurnTellsTheServerOnceAndShowsThePanel) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kFullStage)) << startError;
  BattleController* c = controller();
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
  // Reached a second time, by either end: nothing more goes to the server.
  Probe::Victory(c);
  Probe::Defeat(c);
  EXPECT_EQ(c->State(), BattleState::Won);
  ASSERT_TRUE(Settle());
  const auto finishes = Commands(kFinish);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(Field(finishes[0], protocol::kOutcomeField), std::string(protocol::kVictoryStatus));
  EXPECT_EQ(Field(finishes[0], protocol::kBattleIdField), std::to_string(c->BattleId()));
}

TEST_F(BattleEndTest, DefeatResetsTheRewardAreaAndSendsTheDefeat) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
  BattleController* c = controller();
  Probe::ShowRewards(
      c, Read<RewardSummary>(
             R"({"amountA": 3, "amountB": 0, "items": [{"category": "item", "key": "item_tonic", "amount": 1}]})"));
  player->Frame();
  ASSERT_EQ(c->rewardContainer->childCount(), 1);
  ASSERT_TRUE(EndBy(protocol::kDefeatStatus));
  Probe::Defeat(c);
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
  const char* rewards = R"("rewards": {"amountA": 0, "amountB": 5, "items": [
      {"category": "item", "key": "item_tonic", "amount": 2},
      {"category": "SKILL", "key": "skill_spark", "amount": 1},
      {"category": "item", "key": "", "amount": 1},
      {"category": "banner", "key": "banner_pine", "amount": 1,
       "extra": {"key": "banner_pine", "title": "banner", "partName": "banner_pine"}}]}})";
  for (const char* ignored : {R"({"success": false, "message": "no", "result": "victory", )",
                              R"({"success": true, "message": "", "result": "defeat", )"}) {
    Probe::OnFinishReply(c, Read<FinishReply>((std::string(ignored) + rewards).c_str()));
    player->Frame();
    EXPECT_EQ(c->rewardContainer->childCount(), 0);
  }
  const std::string won = std::string(R"({"success": true, "message": "", "result": "victory", )") + rewards;
  Probe::OnFinishReply(c, Read<FinishReply>(won.c_str()));
  player->Frame();
  EXPECT_FALSE(c->rewardLabelA->gameObject()->activeSelf());
  EXPECT_TRUE(c->rewardLabelB->gameObject()->activeSelf());
  EXPECT_EQ(c->rewardLabelB->text(), tessivane::core::FillPlaceholder(kRewardFormatB, 5));
  // Entries in list order: a card, an icon (its category lower-cased), no entry for the empty key.
  auto children = c->rewardContainer->children();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_NE(children[0]->GetComponent<tessivane::appearance::RewardItemDisplay>(), nullptr);
  EXPECT_NE(children[1]->GetComponent<TooltipIcon>(), nullptr);
  EXPECT_NE(children[2]->GetComponent<tessivane::appearance::RewardItemDisplay>(), nullptr);
  // A second reply replaces the first's entries.
  Probe::OnFinishReply(c, Read<FinishReply>(won.c_str()));
  player->Frame();
  EXPECT_EQ(c->rewardContainer->childCount(), 3);
}

TEST_F(BattleEndTest, ConfirmingThePanelSaysHowItEndedAndLeavesTheBattle) {
  SceneManager::RegisterScene(std::string(kBattleReturnScene), [] {});
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
  BattleController* c = controller();
  ASSERT_TRUE(EndBy(protocol::kVictoryStatus));
  c->OnResultClosed();
  EXPECT_FALSE(c->resultPanel->activeSelf());
  EXPECT_EQ(Popup(), kWonConfirmMessage);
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
