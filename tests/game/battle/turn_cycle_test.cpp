#include <gtest/gtest.h>

#include <string>

#include "tessivane/battle/BattleApiProtocol.h"
#include "tessivane/battle/PlayConstants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/battle/TurnConstants.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tests/support/BattleFixture.h"

using namespace tessivane::battle;

namespace {

class TurnCycleTest : public testing_support::BattleTest {
 protected:
  TurnCycleTest() : BattleTest(testing_support::kEnteredBattle) {}

 protected:
  std::vector<std::string> ActorsInOrder() const {
    std::vector<std::string> keys;
    for (const TurnAction& action : controller()->HeldTurnReply()->actions)
      keys.push_back(action.actorKey.empty() ? action.allyKey : action.actorKey);
    return keys;
  }
  std::string OverlayMessage() const {
    auto* overlay = tessivane::core::AppOverlay::Instance.get();
    return overlay && overlay->messageText ? std::string(overlay->messageText->text()) : std::string();
  }
  bool RunToPlayersTurn() {
    return RunUntil([this] { return controller()->State() == BattleState::PlayerTurn; }, 20000);
  }
};

TEST_F(TurnCycleTest, ARealTurnPlaysTheOthersAndLeavesTheServersStatesForThePlayersTurn) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  c->actionTrack->Resume();
  ASSERT_TRUE(RunToPlayersTurn());
  EXPECT_EQ(Requests(protocol::kTurnCommand), 1);
  EXPECT_FALSE(c->HoldsTurnReply());
  EXPECT_TRUE(c->actionMenu->interactable);
  EXPECT_GT(c->Clock().CountdownSeconds(), 1.0f);
  EXPECT_LE(c->Clock().CountdownSeconds(), 30.0f);

  // In the player's turn a turn request only reports the server's state: once the player's status
  // ticks have played, the client shows it.
  player->RunSeconds(1.0);
  std::optional<TurnReply> now;
  BattleApiClient::Instance->FetchTurn(c->BattleId(), [&now](const TurnReply& reply) { now = reply; });
  ASSERT_TRUE(RunUntil([&now] { return now.has_value(); }));
  ASSERT_TRUE(now->success && now->playerState);
  EXPECT_EQ(c->Roster().playerHp, now->playerState->hp);
  EXPECT_EQ(c->statusBars->hp, std::clamp(c->Roster().playerHp, 0, c->statusBars->maxHp));
  ASSERT_EQ(now->enemyStates.size(), 3u);
  for (const EnemyState& enemy : now->enemyStates) {
    EXPECT_EQ(c->Roster().enemies[static_cast<std::size_t>(c->Roster().IndexOfEnemy(enemy.slotKey))].hp, enemy.hp)
        << enemy.slotKey;
    const SmoothGauge& gauge = *c->PanelOf(enemy.slotKey);
    EXPECT_EQ(gauge.current, enemy.alive ? std::clamp(enemy.hp, 0, gauge.max) : 0) << enemy.slotKey;
  }
  for (const AllyState& ally : now->allyStates)
    EXPECT_EQ(c->Roster().allies[static_cast<std::size_t>(ally.index)].hp, ally.hp) << ally.index;
}

TEST_F(TurnCycleTest, TheHeldReplyIsPlayedInTheTracksOrder) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  Arrive(kEnemySlotKey0, R"({"success": true, "status": "ongoing", "turnSeconds": 30, "actions": [
      {"actorKey": "foe1", "word": "idle"},
      {"actorKey": "foe0", "word": "idle"},
      {"actorKey": "foe0", "word": "idle", "damage": 1},
      {"allyKey": "partner_1", "allyIndex": 1, "word": "idle"}]})");
  // Enemy 0 was ready first: its action comes to the front, enemy 1's waits.
  EXPECT_EQ(c->TurnReplyIndex(), 1);
  EXPECT_EQ(ActorsInOrder(), (std::vector<std::string>{"foe0", "foe1", "foe0", "partner_1"}));
  EXPECT_TRUE(c->actionTrack->pendingKey.empty());  // its turn is over

  Ready(kEnemySlotKey0);  // its second turn plays its second action
  EXPECT_EQ(c->TurnReplyIndex(), 2);
  EXPECT_EQ(c->HeldTurnReply()->actions[1].damage, 1);
  Ready(kAllyKey1);
  Ready(kEnemySlotKey1);
  EXPECT_EQ(ActorsInOrder(), (std::vector<std::string>{"foe0", "foe0", "partner_1", "foe1"}));
  Ready(kEnemySlotKey2);  // nothing left for enemy 2: its turn passes
  EXPECT_EQ(c->TurnReplyIndex(), 4);
  EXPECT_TRUE(c->actionTrack->pendingKey.empty());
  EXPECT_EQ(c->State(), BattleState::Busy);

  Ready(kPlayerKey);
  EXPECT_EQ(c->State(), BattleState::PlayerTurn);
  EXPECT_FALSE(c->HoldsTurnReply());
  EXPECT_EQ(Requests(protocol::kTurnCommand), 1);  // every ready event was served from the one reply
}

TEST_F(TurnCycleTest, AReplyWithoutActionsGivesThePlayerTheTurnWhoeverWasReady) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  Arrive(kEnemySlotKey1, R"({"success": true, "status": "ongoing", "turnSeconds": 30, "actions": []})");
  EXPECT_EQ(c->State(), BattleState::PlayerTurn);
  EXPECT_EQ(c->CurrentActorKey(), kPlayerKey);
  EXPECT_TRUE(c->skillBar->interactable);
  EXPECT_TRUE(c->turnPanel->activeSelf());
  EXPECT_EQ(c->actionTrack->pendingKey, kEnemySlotKey1);  // the track keeps waiting

  // The player's turn ends (the server did not carry the action out): the player's icon goes back
  // and the ready unit is announced again.
  c->actionTrack->Find(kPlayerKey)->progress = 120.0f;
  AttackAnsweredWith(R"({"success": true, "message": "", "word": "idle", "status": "ongoing"})");
  EXPECT_EQ(c->State(), BattleState::Busy);
  EXPECT_FALSE(c->actionMenu->interactable);
  EXPECT_FALSE(c->turnPanel->activeSelf());
  EXPECT_LT(c->actionTrack->Find(kPlayerKey)->progress, 10.0f);  // back at the start, a frame or two on
  EXPECT_TRUE(c->actionTrack->pendingKey.empty());
  EXPECT_TRUE(c->actionTrack->running);
}

TEST_F(TurnCycleTest, ThePlayersTurnStartsOnALivingTargetWhenTheChosenOneFell) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Roster().selectedTarget, c->Roster().IndexOfEnemy(kEnemySlotKey0));
  // The ally's action brought enemy 0 down before the player's turn.
  Arrive(kPlayerKey, R"({"success": true, "status": "ongoing", "turnSeconds": 30, "actions": [],
      "enemyStates": [{"slotKey": "foe0", "hp": 0, "alive": false}, {"slotKey": "foe1", "hp": 50, "alive": true},
                      {"slotKey": "foe2", "hp": 20, "alive": true}]})");
  ASSERT_EQ(c->State(), BattleState::PlayerTurn);
  EXPECT_EQ(c->Roster().selectedTarget, c->Roster().IndexOfEnemy(kEnemySlotKey1));
  EXPECT_TRUE(c->targetMarker1->activeSelf());
  EXPECT_FALSE(c->targetMarker0->activeSelf());
}

TEST_F(TurnCycleTest, AVictoryWithoutActionsWaitsForThePlayersUnit) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  Arrive(kEnemySlotKey0, R"({"success": true, "status": "victory", "actions": []})");
  EXPECT_EQ(c->State(), BattleState::Busy);  // enemy 0's turn passed
  Ready(kAllyKey0);
  EXPECT_EQ(c->State(), BattleState::Busy);
  Ready(kPlayerKey);
  EXPECT_EQ(c->State(), BattleState::Won);
  EXPECT_FALSE(c->HoldsTurnReply());

  // Ready events after the end change nothing and ask nothing.
  Ready(kEnemySlotKey1);
  EXPECT_EQ(c->State(), BattleState::Won);
  EXPECT_EQ(c->CurrentActorKey(), kPlayerKey);
  EXPECT_EQ(Requests(protocol::kTurnCommand), 1);  // the reply's own
}

TEST_F(TurnCycleTest, TheDefeatFollowsTheFirstEnemyActionOnceThePlayersHpIsGone) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  Arrive(kEnemySlotKey0, R"({"success": true, "status": "defeat", "playerState": {"hp": 0, "energy": 0},
      "actions": [{"actorKey": "foe0", "word": "idle"}, {"actorKey": "foe1", "word": "idle"}]})");
  EXPECT_EQ(c->State(), BattleState::LostOrLeft);
  EXPECT_TRUE(c->PlayerActor()->isDead);
  EXPECT_FALSE(c->actionTrack->Find(kPlayerKey)->active);
  EXPECT_EQ(c->statusBars->hp, 0);
  EXPECT_FALSE(c->HoldsTurnReply());
}

TEST_F(TurnCycleTest, ThePlayersTurnTimeIsWhatIsLeftOfTheServersAfterThePlayback) {
  struct Case {
    double playback;
    float expected;
  };
  for (const Case& test : {Case{12.0, 18.0f}, Case{35.0, 1.0f}}) {
    SCOPED_TRACE(test.playback);
    BattleController* c = controller() ? controller() : Enter();
    ASSERT_NE(c, nullptr);
    Arrive(
        kEnemySlotKey0,
        R"({"success": true, "status": "ongoing", "turnSeconds": 30, "actions": [{"actorKey": "foe0", "word": "idle"}]})");
    player->RunSeconds(test.playback);
    c->actionTrack->Pause();
    Ready(kPlayerKey);
    ASSERT_EQ(c->State(), BattleState::PlayerTurn);
    EXPECT_NEAR(c->Clock().CountdownSeconds(), test.expected, 0.05f);
  }
}

TEST_F(TurnCycleTest, AFailedTurnReplyMidBattleIsToldAndTheNextTurnAsksAgain) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  c->actionTrack->Resume();
  ASSERT_TRUE(RunToPlayersTurn());
  // The player guards (the server takes the turn on) and the next turn request fails.
  c->OnStanceAction();
  ASSERT_TRUE(RunUntil([c] { return c->LastActionReply().has_value(); }));
  ASSERT_TRUE(c->LastActionReply()->success) << c->LastActionReply()->message;
  server->Script("POST", std::string(protocol::kBattleEndpointPath),
                 sandbox::ScriptedReply::Respond(sandbox::Reply::Status(500, "down")), 1);
  ASSERT_TRUE(RunUntil([this] { return log.Contains(engine::LogType::Error, kTurnReplyErrorPrefix); }));
  EXPECT_EQ(Requests(protocol::kTurnCommand), 2);
  EXPECT_EQ(OverlayMessage(), kTurnFailedMessage);
  EXPECT_EQ(c->State(), BattleState::Busy);
  EXPECT_TRUE(c->actionTrack->running);  // the ready unit's turn passed; nothing is asked again at once
  player->RunFrames(3);
  EXPECT_EQ(Requests(protocol::kTurnCommand), 2);

  // The next unit's turn asks again, and the battle goes on to the player's turn.
  ASSERT_TRUE(RunToPlayersTurn());
  EXPECT_EQ(Requests(protocol::kTurnCommand), 3);
}

TEST_F(TurnCycleTest, AFailedTurnReplyOfThePlayersOwnTurnKeepsItAndAsksAgainLater) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  server->Script("POST", std::string(protocol::kBattleEndpointPath),
                 sandbox::ScriptedReply::Respond(sandbox::Reply::Status(500, "down")), 1);
  Ready(kPlayerKey);
  ASSERT_TRUE(RunUntil([this] { return log.Contains(engine::LogType::Error, kTurnReplyErrorPrefix); }));
  EXPECT_EQ(OverlayMessage(), kTurnFailedMessage);
  EXPECT_EQ(Requests(protocol::kTurnCommand), 1);
  // Not passed on: the track still waits on the player.
  EXPECT_EQ(c->actionTrack->pendingKey, kPlayerKey);
  EXPECT_EQ(c->State(), BattleState::Busy);
  RunSecondsWithNetwork(kTurnRetryDelay * 0.5);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Requests(protocol::kTurnCommand), 1);
  ASSERT_TRUE(RunToPlayersTurn());
  EXPECT_EQ(Requests(protocol::kTurnCommand), 2);

  // A resynchronisation gives up on a pending retry: only its own request is sent, also when it
  // fails too.
  AttackAnsweredWith(R"({"success": true, "message": "", "word": "idle", "status": "ongoing"})");
  ASSERT_EQ(c->State(), BattleState::Busy);
  server->Script("POST", std::string(protocol::kBattleEndpointPath),
                 sandbox::ScriptedReply::Respond(sandbox::Reply::Status(500, "down")), 2);
  Ready(kPlayerKey);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(Requests(protocol::kTurnCommand), 3);
  c->OnApplicationFocus(true);
  RunSecondsWithNetwork(kTurnRetryDelay * 2);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Requests(protocol::kTurnCommand), 4);
}

// Two turn requests in flight: the answer to the older one, coming last, is not played over the newer.
TEST_F(TurnCycleTest, AReplyToARequestGivenUpOnIsIgnored) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  const std::string path(protocol::kBattleEndpointPath);
  server->Script("POST", path,
                 sandbox::ScriptedReply::PauseBodyAfter(
                     0, sandbox::Reply::Text(R"({"success": true, "status": "ongoing", "actions": [],
                         "playerState": {"hp": 1, "energy": 0}})",
                                             "application/json")),
                 1);
  NextBattleReply(
      R"({"success": true, "status": "ongoing", "turnSeconds": 30, "playerState": {"hp": 44, "energy": 5},
      "actions": [{"actorKey": "foe1", "word": "idle"}, {"actorKey": "foe0", "word": "idle"}]})");
  Ready(kEnemySlotKey0);
  ASSERT_TRUE(RunUntil([this] { return Requests(protocol::kTurnCommand) == 1; }));
  Ready(kEnemySlotKey1);
  ASSERT_TRUE(RunUntil([c] { return c->HoldsTurnReply(); }));
  c->actionTrack->Pause();
  server->ReleasePaused();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Requests(protocol::kTurnCommand), 2);
  EXPECT_TRUE(c->HoldsTurnReply());
  EXPECT_EQ(c->Roster().playerHp, 44);
  EXPECT_EQ(c->State(), BattleState::Busy);
}

}  // namespace
