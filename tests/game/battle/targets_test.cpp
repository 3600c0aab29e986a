/*
 * Plays a staged battle through its controller to check how the player's target is chosen and how
 * a resynchronisation replaces work in flight. The target tests put enemies into the roster with a
 * start reply, bring the player's turn, send taps through the input driver and then read the
 * roster's selected index and the markers. The resynchronisation tests script the server's
 * replies, trigger the pause or focus callback, and run frames until the controller settles.
 * Replies have to be scripted before the action that asks for them, and frames have to run before
 * a result can be read.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/input/InputDriver.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "tessivane/battle/BattleApiProtocol.h"
#include "tessivane/battle/PlayConstants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tests/support/BattleFixture.h"

using namespace engine;
using namespace tessivane::battle;

namespace {

// An enemy of a start reply: a slime in `slot` with `hp` left.
std::string Enemy(std::string_view slot, int hp) {
  // `hp` is written as a bare number, so zero and negative values such as -2 reach the client
  // unchanged; the tests use them for dead enemies.
  return R"({"definitionId": "slime", "name": "Slime", "slotKey": ")" + std::string(slot) +
         R"(", "level": 2, "stats": {"maxHp": 60, "speed": 6}, "hp": )" + std::to_string(hp) + "}";
}

class TargetTest : public testing_support::BattleTest {
 protected:
  TargetTest() : BattleTest(testing_support::kEnteredBattle) {}

 protected:
  // Projects the point through the main camera and drops the depth, so the tap goes through the
  // same screen input as a real one.
  void ClickWorld(Vector3 point) {
    const Vector3 screen = Camera::main()->WorldToScreenPoint(point);
    ClickScreen(Vector2(screen.x, screen.y));
  }
  // The pointer is placed and a frame run before the click, so the click finds it already at
  // `point`. The three frames afterwards let the tap be handled before the caller checks anything.
  void ClickScreen(Vector2 point) {
    InputDriver::SetMousePosition(point);
    player->Frame();
    InputDriver::Click();
    for (int frame = 0; frame < 3; ++frame) player->Frame();
  }
  // The key must belong to a unit that has a Collider2D. The centre is read at the time of the
  // call, so it follows a collider that a test has moved.
  Vector3 UnitCentre(std::string_view key) {
    return controller()->EnemyUnit(key)->GetComponent<Collider2D>()->bounds().center;
  }
  // The running battle again against `enemies`, and the player's turn.
  void PlayerTurnAgainst(const std::vector<std::string>& enemies) {
    // Joined in the caller's order, which becomes the roster's order: the expected
    // `selectedTarget` values are positions in this list, not slot numbers.
    std::string list;
    for (const std::string& enemy : enemies) list += (list.empty() ? "" : ", ") + enemy;
    // Keeps the id of the running battle, so the start reply restages that battle with other
    // enemies.
    Restage(R"({"success": true, "battleId": )" + std::to_string(controller()->BattleId()) +
            R"(, "player": {"name": "Hero", "level": 3, "stats": {"maxHp": 100, "maxEnergy": 60, "speed": 10},
                "hp": 100, "energy": 20}, "enemies": [)" +
            list + "]}");
    TurnToThePlayer();
  }
};

TEST_F(TargetTest, TheDefaultTargetIsTheFirstLivingEnemyBySlotThenByList) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kFullStage)) << startError;
  BattleController* c = controller();
  struct Case {
    const char* name;
    std::vector<std::string> enemies;
    int selected;
    // Points at the controller's own field, so a case names a marker by its address; nullptr means
    // that no marker may show.
    const Ref<GameObject>* marker;
  };
  // In the first case slot 2 is at index 0 and slot 0 at index 1; slot 0 wins, so index 1 is
  // expected. In the third, the only living enemy has a slot without a marker of its own, and
  // marker 0 stands in for it.
  const Case cases[] = {
      {"slot 2 listed before slot 0", {Enemy(kEnemySlotKey2, 5), Enemy(kEnemySlotKey0, 5)}, 1, &c->targetMarker0},
      {"slot 0 dead", {Enemy(kEnemySlotKey2, 5), Enemy(kEnemySlotKey0, 0)}, 0, &c->targetMarker2},
      {"an unknown slot, alive, after the dead",
       {Enemy(kEnemySlotKey1, 0), Enemy("elsewhere", 3)},
       1,
       &c->targetMarker0},
      {"all dead", {Enemy(kEnemySlotKey0, 0), Enemy(kEnemySlotKey1, -2)}, -1, nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    PlayerTurnAgainst(test.enemies);
    ASSERT_EQ(c->State(), BattleState::PlayerTurn);
    EXPECT_EQ(c->Roster().selectedTarget, test.selected);
    // Compares addresses, so exactly one marker has to be active when a case names one, and all
    // three have to be inactive when it names none.
    for (const Ref<GameObject>* marker : {&c->targetMarker0, &c->targetMarker1, &c->targetMarker2})
      EXPECT_EQ((*marker)->activeSelf(), marker == test.marker);
  }
  // A living choice stays into the next turn; a dead one moves to the first living enemy by slot.
  PlayerTurnAgainst({Enemy(kEnemySlotKey2, 5), Enemy(kEnemySlotKey0, 5)});
  // Slot 2 is at index 0 and is not the default choice, so keeping index 0 in the next turn shows
  // that the tap was remembered.
  ClickWorld(UnitCentre(kEnemySlotKey2));
  ASSERT_EQ(c->Roster().selectedTarget, 0);
  TurnToThePlayer();
  EXPECT_EQ(c->Roster().selectedTarget, 0);
  // With slot 2 dead, slot 0 at index 1 is the only one left alive, so the choice moves from 0 to
  // 1.
  Arrive(kPlayerKey, R"({"success": true, "status": "ongoing", "turnSeconds": 30, "actions": [],
      "enemyStates": [{"slotKey": "foe2", "hp": 0, "alive": false}]})");
  EXPECT_EQ(c->Roster().selectedTarget, 1);
  EXPECT_TRUE(c->targetMarker0->activeSelf());
}

TEST_F(TargetTest, ATapSelectsALivingEnemyOnlyInThePlayersTurn) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kFullStage)) << startError;
  BattleController* c = controller();
  const int warden = c->Roster().IndexOfEnemy(kEnemySlotKey1);
  // A negative index could equal the value for "no target" and let the comparisons below pass
  // without a selection.
  ASSERT_GE(warden, 0);
  ClickWorld(UnitCentre(kEnemySlotKey1));
  EXPECT_EQ(c->Roster().selectedTarget, warden);
  EXPECT_TRUE(c->targetMarker1->activeSelf());
  EXPECT_FALSE(c->targetMarker0->activeSelf());

  // A dead enemy cannot be chosen; the choice stays.
  Arrive(kPlayerKey, R"({"success": true, "status": "ongoing", "turnSeconds": 30, "actions": [],
      "enemyStates": [{"slotKey": "foe2", "hp": 0, "alive": false}]})");
  // Still the player's turn, so the tap below can only be refused because the enemy is dead.
  ASSERT_EQ(c->State(), BattleState::PlayerTurn);
  ClickWorld(UnitCentre(kEnemySlotKey2));
  EXPECT_EQ(c->Roster().selectedTarget, warden);

  // Outside the player's turn (the player guarded) a tap changes nothing.
  NextBattleReply(R"({"success": true, "message": "", "word": "idle", "status": "ongoing"})");
  c->OnStanceAction();
  ASSERT_EQ(c->State(), BattleState::Busy);
  // Enemy 0 is not the current choice, so a tap that got through would show as a changed index.
  ClickWorld(UnitCentre(kEnemySlotKey0));
  EXPECT_EQ(c->Roster().selectedTarget, warden);
}

// A unit with a collider and a drawn figure is chosen by its collider's outline, even where the
// figure is not.
TEST_F(TargetTest, ATapOnAUnitsColliderSelectsItAwayFromItsFigure) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kFullStage)) << startError;
  BattleController* c = controller();
  GameObject* warden = c->EnemyUnit(kEnemySlotKey1);
  auto* collider = warden->GetComponent<Collider2D>();
  ASSERT_NE(collider, nullptr);
  // Without a renderer the loop below would check nothing.
  ASSERT_FALSE(warden->GetComponentsInChildren<Renderer>().empty());
  // Moved clear of every drawn part of the unit.
  collider->offset = Vector2(0.0f, -6.0f);
  const Vector3 inCollider = collider->bounds().center;
  for (Renderer* renderer : warden->GetComponentsInChildren<Renderer>()) {
    Bounds box = renderer->bounds();
    // Takes the depth from the box itself, so only x and y decide whether the point lies over a
    // drawn part.
    ASSERT_FALSE(box.Contains(Vector3(inCollider.x, inCollider.y, box.center.z)));
  }
  // Moves the choice to another enemy first, so that the final check can only pass through the tap
  // on the collider.
  ClickWorld(UnitCentre(kEnemySlotKey0));
  ASSERT_EQ(c->Roster().selectedTarget, c->Roster().IndexOfEnemy(kEnemySlotKey0));
  ClickWorld(inCollider);
  EXPECT_EQ(c->Roster().selectedTarget, c->Roster().IndexOfEnemy(kEnemySlotKey1));
}

TEST_F(TargetTest, ATapOnAnEnemyPanelSelectsItsEnemyAndNeverReachesTheField) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kFullStage)) << startError;
  BattleController* c = controller();
  // The mean of two opposite corners is the centre: (100, 50) and (300, 90) give (200, 70). It is
  // used as a screen point directly, without the camera projection that ClickWorld needs.
  auto centreOf = [](SmoothGauge* gauge) {
    std::array<Vector3, 4> corners;
    gauge->GetComponent<RectTransform>()->GetWorldCorners(corners);
    const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    return Vector2(middle.x, middle.y);
  };
  ClickScreen(centreOf(c->enemyPanel2.get()));
  EXPECT_EQ(c->Roster().selectedTarget, c->Roster().IndexOfEnemy(kEnemySlotKey2));
  // An emptied panel selects nothing, and the tap stops at the interface.
  c->enemyPanel1->SetValueImmediate(0);
  // Only the gauge was emptied, not the roster entry. Enemy 2 is still chosen from the tap before,
  // so selecting enemy 1 would be noticed.
  ClickScreen(centreOf(c->enemyPanel1.get()));
  EXPECT_EQ(c->Roster().selectedTarget, c->Roster().IndexOfEnemy(kEnemySlotKey2));
}

TEST_F(TargetTest, AResyncDropsTheAnswerInFlightAndGivesTheServersTurn) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kFullStage)) << startError;
  BattleController* c = controller();
  // The attack's answer is still on its way when the application comes back; the server then
  // answers the resynchronisation with its own state.
  const std::string path(protocol::kBattleEndpointPath);
  // Scripted first and for one request, so the attack takes this reply and the resynchronisation
  // takes the next one. Its body is held back from the first byte until ReleasePaused.
  server->Script("POST", path,
                 sandbox::ScriptedReply::PauseBodyAfter(
                     0,
                     sandbox::Reply::Text(R"({"success": true, "message": "", "word": "attack", "status": "ongoing",
                         "playerState": {"hp": 1, "energy": 0}, "result": {"word": "attack", "damage": 3}})",
                                          "application/json")),
                 1);
  // The hp of 37 differs from the 1 in the attack's answer, so the final hp tells which reply was
  // applied.
  NextBattleReply(R"({"success": true, "status": "ongoing", "turnSeconds": 30, "actions": [],
      "playerState": {"hp": 37, "energy": 9}})");
  c->OnAttack();
  // Waits until the server has the attack; otherwise the resynchronisation could take the paused
  // reply in its place.
  ASSERT_TRUE(RunUntil([this] { return Requests(protocol::kActionCommand) == 1; }));
  // The application comes back: the next frame resynchronises.
  c->OnApplicationPause(false);
  player->Frame();
  // The request has gone out but its answer is not in yet: the pending flag is cleared, the turn
  // is closed and its countdown stopped.
  EXPECT_FALSE(c->ResyncPending());
  EXPECT_EQ(c->State(), BattleState::Busy);
  EXPECT_FALSE(c->CountdownRunning());
  ASSERT_TRUE(RunUntil([c] { return c->State() == BattleState::PlayerTurn; }));
  // Let go only once the new turn is running, so the old answer arrives when it could do the most
  // damage to the state.
  server->ReleasePaused();
  ASSERT_TRUE(Settle());
  // The attack's answer was never applied, and the server's own state was.
  EXPECT_FALSE(c->LastActionReply().has_value());
  EXPECT_EQ(c->Roster().playerHp, 37);
  EXPECT_EQ(c->statusBars->hp, 37);
  EXPECT_TRUE(c->CountdownRunning());
  EXPECT_TRUE(c->actionMenu->interactable);
  // The track waits on the player until the turn ends.
  EXPECT_EQ(c->actionTrack->pendingKey, kPlayerKey);
  // Three seconds are well within the 30 of the turn, so the countdown cannot be what ends it.
  player->RunSeconds(3.0);
  EXPECT_EQ(c->State(), BattleState::PlayerTurn);
  EXPECT_EQ(c->actionTrack->pendingKey, kPlayerKey);
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(TargetTest, AResyncDisarmsTheHitInPlay) {
  BattleController* c = Enter();
  ASSERT_NE(c, nullptr);
  Arrive(kEnemySlotKey0, R"({"success": true, "status": "ongoing", "turnSeconds": 30,
      "actions": [{"actorKey": "foe0", "word": "attack", "damage": 9}]})");
  // Stops between the start of the strike and its hit, the moment when there is something to
  // disarm.
  ASSERT_TRUE(RunUntil([c] { return c->Hits().Pending(); }));
  // Gaining focus leads to a resynchronisation just as coming back from a pause does.
  c->OnApplicationFocus(true);
  player->Frame();
  EXPECT_EQ(c->Hits().Count(), 0);
  ASSERT_TRUE(RunUntil([c] { return c->State() == BattleState::PlayerTurn; }));
  // The stopped strike deals nothing later.
  player->RunSeconds(2.0);
  EXPECT_TRUE(Texts().empty());
  // The bar has to agree with the roster, so a hit that still landed on the bar alone would show
  // here.
  EXPECT_EQ(c->statusBars->hp, c->Roster().playerHp);
}

TEST_F(TargetTest, AFailedResyncStaysBusyUntilTheNextOne) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
  BattleController* c = controller();
  // Refuses one request only; the second resynchronisation below gets the server's ordinary
  // answer.
  server->Script("POST", std::string(protocol::kBattleEndpointPath),
                 sandbox::ScriptedReply::Respond(
                     sandbox::Reply::Json({{"success", false}, {"message", "The battle is resting."}})),
                 1);
  c->OnApplicationFocus(true);
  player->Frame();
  ASSERT_TRUE(Settle());
  // A refusal gives no turn to the player: the controller logs the server's message and waits, so
  // another focus or pause event is needed to go on.
  EXPECT_EQ(c->State(), BattleState::Busy);
  EXPECT_TRUE(log.Contains(LogType::Error, std::string(kResyncErrorPrefix) + "The battle is resting."));
  c->OnApplicationFocus(true);
  ASSERT_TRUE(RunUntil([c] { return c->State() == BattleState::PlayerTurn; }));

  // An ended battle has nothing to resynchronise.
  ASSERT_TRUE(EndBy(protocol::kDefeatStatus));
  // Counted after the battle has ended, so any later turn request, which is what a
  // resynchronisation sends, would raise the number.
  const int turns = Requests(protocol::kTurnCommand);
  c->OnApplicationPause(false);
  player->Frame();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(c->State(), BattleState::LostOrLeft);
  EXPECT_EQ(Requests(protocol::kTurnCommand), turns);
}

}  // namespace
