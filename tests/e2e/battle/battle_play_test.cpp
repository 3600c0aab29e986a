/*
 * Plays battles through the real widgets: helpers find a widget's place on the screen, click there
 * and run frames until the controller is ready for the next choice. The set-up loads the player's
 * stores first. Each test enters a stage, drives it to a win, a loss, a retreat or past a failed
 * reply, checks the result, and then confirms the panel to get back to the menu. The finish
 * command sent to the server is checked as well as the labels, because a loss and a retreat look
 * alike on the screen.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "content/core/MenuScene.h"
#include "engine/input/InputDriver.h"
#include "tessivane/battle/BattleApiProtocol.h"
#include "tessivane/battle/PagedListPanel.h"
#include "tessivane/battle/PlayConstants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tests/support/BattleFixture.h"

using namespace engine;
using namespace tessivane::battle;
namespace core = tessivane::core;

namespace {

// Whole battles against the sandbox, played as a player plays them: by clicking the screen's widgets
// where they are drawn, from the first turn to the result panel and back to the menu.
class BattlePlayTest : public testing_support::BattleTest {
 protected:
  BattlePlayTest() : BattleTest(testing_support::kEnteredBattle) {}

 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // The stores the item list reads, as the screens before the battle left them.
    core::PlayerDataStore::Instance->Fetch();
    // Each store is waited for, so the item list never opens on data that is still loading.
    ASSERT_TRUE(RunUntil([] { return core::PlayerDataStore::Instance->isLoaded; }));
    core::DataStore2::Instance->Fetch();
    ASSERT_TRUE(RunUntil([] { return core::DataStore2::Instance->isLoaded; }));
  }

  // Clicks the middle of a widget on the screen; the battle canvas draws in screen pixels.
  void Click(Component* widget) {
    // A fatal assertion leaves only this helper: the failure is recorded, but the calling test
    // carries on with its next line.
    ASSERT_NE(widget, nullptr);
    std::array<Vector3, 4> corners;
    widget->GetComponent<RectTransform>()->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 40) and (300,
    // 100) give (200, 70).
    const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    InputDriver::SetMousePosition(Vector2(middle.x, middle.y));
    player->Frame();
    InputDriver::Click();
    for (int frame = 0; frame < 3; ++frame) player->Frame();
  }
  // Also stops at the battle's end, because no further player turn comes after it; callers must
  // check which of the two happened.
  bool WaitForTurnOrEnd() {
    return RunUntil([this] { return controller()->State() == BattleState::PlayerTurn || controller()->HasEnded(); },
                    20000);
  }
  // Plays turns with `choose` until the battle ends; false when it does not within a bound.
  bool PlayToTheEnd(const std::function<void(int turn)>& choose) {
    // The end is checked at the top of each pass, before choosing, so `choose` never runs on a
    // finished battle. At most 80 choices are made, which keeps a battle that never ends from
    // hanging the test.
    for (int turn = 0; turn < 80; ++turn) {
      if (!WaitForTurnOrEnd()) return false;
      if (controller()->HasEnded()) return true;
      choose(turn);
    }
    return false;
  }
  void ClickSkill(int slot) { Click(controller()->skillBar->slots[static_cast<std::size_t>(slot)].get()); }
  void UseItemThroughTheList(const std::string& key) {
    Click(controller()->actionMenu->itemButton.get());
    // The cast gives null when no popup is open or a different one is, and the assertion below
    // reports either.
    auto* list = dynamic_cast<PagedListPanel*>(controller()->popupHost->currentPopup.get());
    ASSERT_NE(list, nullptr);
    player->Frame();  // the rows are laid out after the frame they came in
    // Returning straight after the click matters: it runs frames in which the list may change, and
    // the loop must not go on over the entries afterwards.
    for (const Ref<ListEntry>& row : list->entries)
      if (row && row->key == key) return Click(row->useButton.get());
    FAIL() << "no row for " << key;
  }
  // The result panel is up: confirm it and arrive back at the menu.
  void ConfirmAndReturn() {
    // Leaves the battle scene, so tests read the controller's labels and state before calling
    // this.
    BattleController* c = controller();
    ASSERT_TRUE(RunUntil([c] { return c->resultPanel->activeSelf(); }));
    Transform* confirm = c->resultPanel->transform()->Find("Confirm");
    ASSERT_NE(confirm, nullptr);
    Click(confirm);
    ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == content::core::kMenuScene; }));
    // The loader outlives the battle scene, so a stage asset still held here would be carried into
    // the next battle.
    EXPECT_FALSE(BattleDataLoader::Instance->stageAsset);
  }
};

TEST_F(BattlePlayTest, TheOneEnemyStageIsWonAndShowsItsRewards) {
  ASSERT_TRUE(EnterBattle(sandbox::kOneEnemyStage)) << startError;
  ASSERT_TRUE(PlayToTheEnd([this](int) { Click(controller()->actionMenu->attackButton.get()); }));
  BattleController* c = controller();
  ASSERT_EQ(c->State(), BattleState::Won);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(c->resultLabel->text(), kVictoryTitle);
  // The rewards may be filled in later than the title, hence the wait before the labels are read.
  ASSERT_TRUE(RunUntil([c] { return c->rewardContainer->childCount() > 0; }));
  EXPECT_EQ(c->rewardLabelA->text(), core::FillPlaceholder(kRewardFormatA, 50));
  EXPECT_TRUE(c->rewardLabelA->gameObject()->activeSelf());
  // This stage gives one kind of reward, so the second label must stay hidden.
  EXPECT_FALSE(c->rewardLabelB->gameObject()->activeSelf());
  EXPECT_EQ(Commands(protocol::kFinishCommand).size(), 1u);
  ConfirmAndReturn();
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(BattlePlayTest, TheFullStageIsPlayedWithASkillAndAnItem) {
  ASSERT_TRUE(EnterBattle(sandbox::kFullStage)) << startError;
  bool skillUsed = false;
  bool itemUsed = false;
  // Makes one choice a turn. If the energy suffices at once, turn 0 uses the skill, turn 1 the
  // item and later turns attack. If the skill is blocked or too dear on turn 1, the item goes
  // first and the skill follows when it can. Changing this order changes the battle the server
  // plays out, and with it the expected win.
  ASSERT_TRUE(PlayToTheEnd([&](int turn) {
    BattleController* c = controller();
    if (!skillUsed && !c->SkillsBlocked() && c->Roster().playerEnergy >= c->skillBar->GetSkill(0)->energyCost) {
      skillUsed = true;
      ClickSkill(0);
    } else if (!itemUsed && turn >= 1) {
      itemUsed = true;
      UseItemThroughTheList("item_tonic");
    } else {
      Click(c->actionMenu->attackButton.get());
    }
  }));
  // The stage's seed and these choices win it, with both rewards of the stage.
  ASSERT_EQ(controller()->State(), BattleState::Won);
  ASSERT_TRUE(RunUntil([this] { return controller()->rewardContainer->childCount() == 2; }));
  EXPECT_EQ(controller()->rewardLabelB->text(), core::FillPlaceholder(kRewardFormatB, 5));
  EXPECT_TRUE(skillUsed);
  EXPECT_TRUE(itemUsed);
  // The flags above only say that the test clicked; the submitted forms show that the client
  // really sent both the skill and the item.
  bool skillSent = false, itemSent = false;
  for (const auto& form : Commands(protocol::kActionCommand)) {
    skillSent |= Field(form, protocol::kActionField) == std::string(protocol::kSkillActionWord);
    itemSent |= Field(form, protocol::kItemField) == std::string("item_tonic");
  }
  EXPECT_TRUE(skillSent);
  EXPECT_TRUE(itemSent);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Commands(protocol::kFinishCommand).size(), 1u);
  ConfirmAndReturn();
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(BattlePlayTest, ABattleAgainstStrongerEnemiesIsLost) {
  ASSERT_TRUE(EnterBattle(sandbox::kLosingStage)) << startError;
  // Pressing only the energy button means the test never orders an attack, which leaves the win to
  // the enemies.
  ASSERT_TRUE(PlayToTheEnd([this](int) { Click(controller()->actionMenu->energyButton.get()); }));
  BattleController* c = controller();
  ASSERT_EQ(c->State(), BattleState::LostOrLeft);
  EXPECT_EQ(c->resultLabel->text(), kDefeatTitle);
  EXPECT_EQ(c->rewardLabelA->text(), kRewardResetTextA);
  ASSERT_TRUE(Settle());
  const auto finishes = Commands(protocol::kFinishCommand);
  ASSERT_EQ(finishes.size(), 1u);
  // The state is the same for a defeat and a retreat; this field is what tells the server which
  // one it was.
  EXPECT_EQ(Field(finishes[0], protocol::kOutcomeField), std::string(protocol::kDefeatStatus));
  ConfirmAndReturn();
}

TEST_F(BattlePlayTest, ThePlayerRetreatsThroughTheConfirmation) {
  ASSERT_TRUE(EnterBattle(sandbox::kOneEnemyStage)) << startError;
  ASSERT_TRUE(WaitForTurnOrEnd());
  BattleController* c = controller();
  Click(c->actionMenu->retreatButton.get());
  // The first click must only open the question; the battle is left after the second one, on the
  // yes button.
  ASSERT_TRUE(c->actionMenu->confirmPanel->activeSelf());
  Click(c->actionMenu->confirmYesButton.get());
  ASSERT_TRUE(RunUntil([c] { return c->resultPanel->activeSelf(); }));
  EXPECT_EQ(c->State(), BattleState::LostOrLeft);
  EXPECT_EQ(c->resultLabel->text(), kDefeatTitle);
  const auto finishes = Commands(protocol::kFinishCommand);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(Field(finishes[0], protocol::kOutcomeField), std::string(protocol::kRetreatOutcome));
  ConfirmAndReturn();
}

TEST_F(BattlePlayTest, ATurnReplyTheServerFailsIsReportedAndTheBattleGoesOn) {
  ASSERT_TRUE(EnterBattle(sandbox::kOneEnemyStage)) << startError;
  ASSERT_TRUE(WaitForTurnOrEnd());
  BattleController* c = controller();
  Click(c->actionMenu->attackButton.get());
  // The attack's own reply has to be in before the failure is scripted, or the failure would hit
  // the attack instead of the turn that follows.
  ASSERT_TRUE(RunUntil([c] { return c->LastActionReply().has_value(); }));
  // The next battle request is the turn the others play.
  server->Script("POST", std::string(protocol::kBattleEndpointPath),
                 sandbox::ScriptedReply::Respond(sandbox::Reply::Status(500)), 1);
  ASSERT_TRUE(RunUntil([this] { return log.Contains(LogType::Error, kTurnReplyErrorPrefix); }, 20000));
  EXPECT_EQ(Popup(), kTurnFailedMessage);
  ASSERT_TRUE(PlayToTheEnd([this](int) { Click(controller()->actionMenu->attackButton.get()); }));
  // Only the end is checked, not who won: the point is that the battle can still be played out
  // after the failed turn.
  EXPECT_TRUE(c->HasEnded());
  ConfirmAndReturn();
}

}  // namespace
