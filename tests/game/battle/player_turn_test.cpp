/*
 * Drives the battle controller through the player's turn against a sandbox server and checks what
 * a player would see and what the server received. The tests stage a battle, call a controller
 * action, run frames until a state or reply shows up, then compare the roster, the widgets, the
 * popup, the log and the recorded commands. A canned reply or script has to be queued before the
 * action that will consume it. Rules edits come before ReachPlayerTurn, and the controller pointer
 * is taken after it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/net/WebRequest.h"
#include "tessivane/battle/BattleApiProtocol.h"
#include "tessivane/battle/BattleApiTexts.h"
#include "tessivane/battle/PlayConstants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tests/support/BattleControllerProbe.h"
#include "tests/support/BattleFixture.h"

using Probe = tessivane::battle::BattleControllerProbe;

using namespace engine;
using namespace tessivane::battle;

namespace {

// Fixture that enters each test with the battle scene's entry state and adds two ways to bend it:
// changing the server's rules before the battle starts, or replacing the running battle's data.
// The cases use the second to try several health, energy and seal values within one test.
class PlayerTurnTest : public testing_support::BattleTest {
 protected:
  PlayerTurnTest() : BattleTest(testing_support::kEnteredBattle) {}

  // The warden's seal would refuse the player's skills: the server's warden has no skill.
  void WardenWithoutSeal() {
    // Works on a copy, so nothing changes until SetDocument stores it back. The document must
    // already hold the warden: indexing a missing entry would create a null, and erasing a key
    // from a null throws.
    nlohmann::json rules = server->Document(sandbox::kBattleRules).value_or(nlohmann::json::object());
    rules["enemies"]["warden"].erase("skill");
    server->SetDocument(sandbox::kBattleRules, rules);
  }
  // The running battle again with the player as a case needs it, one slime against it, and the
  // player's turn.
  void PlayerTurnWith(int maxHp, int hp, int energy, std::string statuses = "[]") {
    // Keeps the running battle's id, so the controller's later requests still name the same
    // battle. The statuses text is spliced in as raw JSON and therefore has to be a complete
    // array, "[]" for none.
    Restage(R"({"success": true, "battleId": )" + std::to_string(controller()->BattleId()) +
            R"(, "player": {"name": "Hero", "level": 3, "stats": {"maxHp": )" + std::to_string(maxHp) +
            R"(, "maxEnergy": 60, "power": 10, "speed": 10}, "hp": )" + std::to_string(hp) + R"(, "energy": )" +
            std::to_string(energy) + R"(, "skills": [], "statuses": )" + statuses +
            R"(}, "enemies": [{"definitionId": "slime", "name": "Slime", "slotKey": "foe0", "level": 2,
                "stats": {"maxHp": 60, "speed": 6}, "hp": 60}]})");
    TurnToThePlayer();
  }
};

constexpr std::string_view kActionCommand = protocol::kActionCommand;

TEST_F(PlayerTurnTest, EachActionSendsItsWordArgumentAndTargetAfterEnteringTheBusyState) {
  WardenWithoutSeal();
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kFullStage)) << startError;
  BattleController* c = controller();
  const std::string battle = std::to_string(c->BattleId());
  struct Case {
    const char* name;
    std::function<void()> act;
    std::string_view word;
    std::optional<std::string> argument;
    std::optional<std::string> item;
    bool targeted;  // sends the chosen enemy, else 0
  };
  // Copied out of the bar once, so the call, the expected skill id and the expected cost all come
  // from the same data.
  const SkillData mend = *c->skillBar->GetSkill(1);
  const std::vector<Case> cases = {
      {"attack", [c] { c->OnAttack(); }, protocol::kAttackWord, {}, {}, true},
      {"energy", [c] { c->OnEnergyAction(); }, protocol::kEnergyWord, {}, {}, false},
      {"stance", [c] { c->OnStanceAction(); }, protocol::kStanceWord, {}, {}, false},
      {"skill", [c, mend] { c->OnSkill(1, mend); }, protocol::kSkillActionWord, mend.skillId, {}, true},
      {"item", [c] { c->UseItem("item_tonic"); }, protocol::kItemWord, {}, "item_tonic", true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Each action passes the turn on, so the next case has to wait for the player's turn to come
    // round again.
    ASSERT_TRUE(RunUntil([c] { return c->State() == BattleState::PlayerTurn; }, 8000));
    const std::size_t before = Commands(kActionCommand).size();
    const int energyBefore = c->Roster().playerEnergy;
    // Read before the action, because the selection may have changed by the time the request is
    // inspected. Actions without a target are expected to send "0".
    const std::string target = test.targeted ? std::to_string(c->Roster().selectedTarget) : "0";
    ASSERT_GE(c->Roster().selectedTarget, 0);
    test.act();
    // Busy before the request left: a second click of the same frame sends nothing.
    EXPECT_EQ(c->State(), BattleState::Busy);
    EXPECT_FALSE(c->actionMenu->interactable);
    EXPECT_FALSE(c->skillBar->interactable);
    EXPECT_FALSE(c->turnPanel->activeSelf());
    EXPECT_FALSE(c->targetMarker0->activeSelf());
    EXPECT_EQ(TimerText(), "");
    // The repeated call has to fall through on the busy state. The form count below proves it,
    // growing by one and not by two.
    test.act();
    // The cost shows on the bar before any reply has been handled, and it is taken once although
    // the action was called twice.
    if (test.word == protocol::kSkillActionWord) {
      EXPECT_EQ(c->statusBars->energy, energyBefore - mend.energyCost);
    }
    ASSERT_TRUE(Settle());
    const auto forms = Commands(kActionCommand);
    ASSERT_EQ(forms.size(), before + 1);
    const sandbox::Fields& form = forms.back();
    EXPECT_EQ(Field(form, protocol::kSessionField), testing_support::kFixtureSession);
    EXPECT_EQ(Field(form, protocol::kBattleIdField), battle);
    EXPECT_EQ(Field(form, protocol::kActionField), std::string(test.word));
    // An empty optional in the case means the request must carry no such field, which differs from
    // sending it empty.
    EXPECT_EQ(Field(form, protocol::kArgumentField), test.argument);
    EXPECT_EQ(Field(form, protocol::kItemField), test.item);
    EXPECT_EQ(Field(form, protocol::kTargetField), target);
    // A finished battle would give the remaining cases no further turn, so stop here instead of
    // waiting in vain.
    ASSERT_FALSE(c->HasEnded());
  }
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(PlayerTurnTest, AnAcceptedAttackIsPlayedAndPassesTheTurnOn) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
  BattleController* c = controller();
  // Taken before the attack, since the reply changes the roster entry in place.
  const int slimeHp = c->Roster().enemies[0].hp;
  c->OnAttack();
  // Stops at the first frame that holds the reply. The roster is compared right there, so the
  // damage has to be applied on arrival and not at the end of the animation.
  ASSERT_TRUE(RunUntil([c] { return c->LastActionReply().has_value(); }));
  const ActionReply& reply = *c->LastActionReply();
  ASSERT_TRUE(reply.success) << reply.message;
  ASSERT_TRUE(reply.result);
  EXPECT_EQ(c->Roster().enemies[0].hp, slimeHp - reply.result->damage);
  EXPECT_EQ(c->Clock().ReplyTime(), 0.0f);
  // Played, then the player's icon goes back and the track runs on to the next turn.
  ASSERT_TRUE(RunUntil([c] { return c->actionTrack->running || c->HasEnded(); }));
  ASSERT_TRUE(RunUntil([c] { return c->State() == BattleState::PlayerTurn || c->HasEnded(); }, 8000));
}

// Refusals of a skill the client makes itself: nothing is sent.
TEST_F(PlayerTurnTest, SkillChecksRefuseWithoutAskingTheServer) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
  BattleController* c = controller();
  struct Case {
    const char* name;
    int maxHp, hp, energy, cost;
    bool costsHp;
    // -1 leaves the seal out of the statuses; 0 sends a seal that has no turns left.
    int sealTurns;
    bool sent;
    std::string_view popup;
  };
  // A health skill is refused when health is at or below 5% of the maximum, rounded half to even.
  // 100 gives 5, so 5 is refused and 6 is sent; 50 gives 2.5, rounded to 2, so 3 passes; 70 gives
  // 3.5, rounded to 4, so 4 is refused; 10 gives 0.5, rounded to 0, so even 1 health is enough.
  const Case cases[] = {
      {"cost 10 with 9 energy", 100, 100, 9, 10, false, -1, false, kNoEnergyMessage},
      {"health skill at 5 of 100", 100, 5, 50, 1, true, -1, false, kLowHpMessage},
      {"health skill at 6 of 100", 100, 6, 50, 1, true, -1, true, {}},
      {"2.5 rounds to even: 2 of 50 refused", 50, 2, 50, 1, true, -1, false, kLowHpMessage},
      {"3 of 50 sent", 50, 3, 50, 1, true, -1, true, {}},
      {"3.5 rounds up: 4 of 70 refused", 70, 4, 50, 1, true, -1, false, kLowHpMessage},
      {"threshold 0 of 10", 10, 1, 50, 1, true, -1, true, {}},
      {"sealed one more turn", 100, 100, 50, 1, false, 1, false, kSkillsBlockedMessage},
      {"a spent seal blocks nothing", 100, 100, 50, 1, false, 0, true, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    PlayerTurnWith(test.maxHp, test.hp, test.energy,
                   test.sealTurns < 0 ? "[]"
                                      : R"([{"kind": ")" + std::string(protocol::kSkillBlockStatus) +
                                            R"(", "turnsLeft": )" + std::to_string(test.sealTurns) + "}]");
    ASSERT_EQ(c->State(), BattleState::PlayerTurn);
    // What the client sends, the server refuses: the next case starts from a player's turn.
    if (test.sent) NextBattleReply(R"({"success": false, "message": "Not now.", "word": "", "status": ""})");
    // The skill is built here and handed over, as the restaged player has an empty skill list. The
    // checks therefore depend on the passed data and the roster.
    SkillData skill;
    skill.skillId = "skill_mend";
    skill.energyCost = test.cost;
    skill.costsHp = test.costsHp;
    const std::size_t before = Commands(kActionCommand).size();
    c->OnSkill(0, skill);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Commands(kActionCommand).size(), before + (test.sent ? 1 : 0));
    // A sent case ends here: its popup would come from the canned server refusal, not from the
    // client's own check.
    if (test.sent) continue;
    EXPECT_EQ(c->State(), BattleState::PlayerTurn);
    // A refusal has to come before the cost is deducted, so the energy stays as staged.
    EXPECT_EQ(c->Roster().playerEnergy, test.energy);
    EXPECT_EQ(Popup(), test.popup);
  }
  // The log collects over the whole loop; the first case, 9 energy against a cost of 10, is the
  // one that writes this line.
  EXPECT_TRUE(log.Contains(kNoEnergyLog));
}

// The server's refusals, read from literal replies in the record's member names.
TEST_F(PlayerTurnTest, RefusalsGiveTheTurnBackWithItsTimeOrEndIt) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
  BattleController* c = controller();
  struct Case {
    const char* name;
    std::string message;
    bool turnBack;
    bool skillsOn;
    std::string popup;
  };
  // After the message come two flags: whether the turn is given back, and whether the skill bar is
  // usable then. A seal returns the turn without skills, while a time-up refusal returns nothing.
  const Case cases[] = {
      {"low health", std::string(protocol::kLowHpRefusal), true, true, std::string(kLowHpMessage)},
      {"sealed", std::string(protocol::kSkillsBlockedRefusal), true, false, std::string(kSkillsBlockedMessage)},
      {"anything else", "The moon is in the way.", true, true,
       std::string(kActionPopupPrefix) + "The moon is in the way."},
      {"time up", std::string(protocol::kTimeUpRefusal), false, false, std::string(kTimeUpMessage)},
  };
  SkillData skill;
  skill.skillId = "skill_mend";
  skill.energyCost = 8;
  for (const Case& test : cases) {
    // The item action, whose chosen item is forgotten, and a skill, whose cost showed at once.
    for (const bool item : {true, false}) {
      SCOPED_TRACE(std::string(test.name) + (item ? ", item" : ", skill"));
      PlayerTurnWith(100, 100, 20);
      ASSERT_EQ(c->State(), BattleState::PlayerTurn);
      // Noted before the request, to be compared with the deadline once the turn is back.
      const double deadline = c->Clock().Deadline();
      // The message goes into the JSON unescaped, so a case's text must not contain quotes or
      // backslashes.
      NextBattleReply(R"({"success": false, "message": ")" + test.message + R"(", "word": "", "status": ""})");
      if (item) {
        c->UseItem("item_tonic");
        ASSERT_EQ(c->ChosenItemKey(), "item_tonic");
      } else {
        c->OnSkill(0, skill);
        // 20 energy less the cost of 8 shows at once, while the request is still open. A refusal
        // that returns the turn has to put it back to 20.
        ASSERT_EQ(c->Roster().playerEnergy, 12);
      }
      ASSERT_TRUE(RunUntil([] { return engine::WebRequest::InFlightCount() == 0; }));
      // One more frame after the last request has landed, so the controller has had its chance to
      // act on the reply.
      player->Frame();
      EXPECT_EQ(Popup(), test.popup);
      EXPECT_TRUE(c->ChosenItemKey().empty());
      // With the time up the turn is over: the battle stays busy, the track moves on, and the 8
      // energy of the skill is not refunded, leaving 12.
      if (!test.turnBack) {
        EXPECT_EQ(c->State(), BattleState::Busy);
        EXPECT_EQ(c->Roster().playerEnergy, item ? 20 : 12);
        EXPECT_TRUE(c->actionTrack->running);
        continue;
      }
      EXPECT_EQ(c->State(), BattleState::PlayerTurn);
      EXPECT_EQ(c->Roster().playerEnergy, 20);
      EXPECT_EQ(c->statusBars->energy, 20);
      EXPECT_TRUE(c->actionMenu->interactable);
      EXPECT_EQ(c->skillBar->interactable, test.skillsOn);
      EXPECT_TRUE(c->turnPanel->activeSelf());
      EXPECT_TRUE(c->targetMarker0->activeSelf());
      // The countdown goes on with what was left of the turn.
      EXPECT_TRUE(c->CountdownRunning());
      EXPECT_NEAR(c->Clock().Deadline(), deadline, 0.05);
    }
  }
  EXPECT_TRUE(log.Contains(LogType::Error, "The moon is in the way."));
  EXPECT_TRUE(log.Contains(kTimeUpRefusalLog));
}

// A server that takes the action and never answers: after the client's own time-out, on the game
// clock, the turn comes back as after any failure.
TEST_F(PlayerTurnTest, AnActionTheServerNeverAnswersTimesOutAndGivesTheTurnBack) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
  BattleController* c = controller();
  // Checked before the override below, so the configured value is still covered by the test.
  ASSERT_EQ(BattleApiClient::Instance->requestTimeout, kRequestTimeoutSeconds);
  // Shorter than the shipped time, so the run stays short.
  const int timeout = 2;
  BattleApiClient::Instance->requestTimeout = timeout;
  // A turn far longer than the wait.
  Arrive(kPlayerKey, R"({"success": true, "status": "ongoing", "turnSeconds": 60, "actions": []})");
  server->Script("POST", std::string(protocol::kBattleEndpointPath),
                 sandbox::ScriptedReply::Stall(std::chrono::minutes(10)), 1);
  const double sent = Time::realtimeAsDouble();
  c->OnAttack();
  ASSERT_TRUE(RunUntil([c] { return c->State() == BattleState::PlayerTurn; }, 2000));
  const double waited = Time::realtimeAsDouble() - sent;
  // Not before the 2 seconds are over, and less than half a second after them.
  EXPECT_GE(waited, timeout);
  EXPECT_LT(waited, timeout + 0.5);
  EXPECT_EQ(Popup(), std::string(kActionPopupPrefix) + std::string(kTimeoutText));
  EXPECT_TRUE(log.Contains(LogType::Error, kTimeoutText));
  EXPECT_TRUE(c->actionMenu->interactable);
  // The server would hold its answer for ten minutes, so an empty count shows that the client let
  // go of the request itself.
  EXPECT_EQ(engine::WebRequest::InFlightCount(), 0);
}

TEST_F(PlayerTurnTest, AnIdleAnswerPlaysNothingAndEndsTheTurnWhateverItsStatus) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
  BattleController* c = controller();
  // The reply contradicts itself on purpose: word "idle" beside a victory and a result with 9
  // damage. The word decides, so the result is not played and no finish request follows, yet the
  // player's new health of 77 is still taken over.
  AttackAnsweredWith(R"({"success": true, "message": "", "word": "idle", "status": "victory",
      "playerState": {"hp": 77, "energy": 31},
      "result": {"word": "attack", "damage": 9, "targetIndex": 0}})");
  EXPECT_EQ(Popup(), kIdleMessage);
  EXPECT_EQ(c->Roster().playerHp, 77);
  EXPECT_EQ(c->State(), BattleState::Busy);
  // An idle answer is not kept as the last action reply, so code waiting on that value must not
  // expect one here.
  EXPECT_FALSE(c->LastActionReply().has_value());
  EXPECT_TRUE(c->actionTrack->running);
  EXPECT_TRUE(Commands(protocol::kFinishCommand).empty());
}

TEST_F(PlayerTurnTest, TheCountdownShowsWholeSecondsAndItsExpiryGuardsForThePlayer) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
  BattleController* c = controller();
  Arrive(kPlayerKey, R"({"success": true, "status": "ongoing", "turnSeconds": 3.2, "actions": []})");
  // The label rounds up: 3.2 left shows "4", 0.7 left after 2.5 seconds shows "1", and 0.5 left
  // still shows "1". The last 0.6 brings the total to 3.3 and passes the end.
  EXPECT_EQ(TimerText(), "4");
  player->RunSeconds(2.5);
  EXPECT_EQ(TimerText(), "1");
  const std::size_t before = Commands(kActionCommand).size();
  player->RunSeconds(0.2);
  EXPECT_EQ(TimerText(), "1");
  player->RunSeconds(0.6);
  // Expired in the player's turn: the busy state empties the label again.
  EXPECT_EQ(c->State(), BattleState::Busy);
  EXPECT_EQ(TimerText(), "");
  EXPECT_EQ(Popup(), kTimeUpMessage);
  EXPECT_FALSE(c->actionMenu->interactable);
  EXPECT_TRUE(log.Contains(kCountdownExpiredLog));
  // Expiry locks the controls at once, but the guard is sent later. The wait below catches it, and
  // the count shows that it goes out once, as the stance action.
  EXPECT_EQ(Commands(kActionCommand).size(), before);
  ASSERT_TRUE(RunUntil([&] { return Commands(kActionCommand).size() > before; }));
  EXPECT_EQ(Commands(kActionCommand).size(), before + 1);
  EXPECT_EQ(Field(Commands(kActionCommand).back(), protocol::kActionField), std::string(protocol::kStanceWord));
  // The guard passes the turn on.
  ASSERT_TRUE(RunUntil([c] { return c->actionTrack->running || c->HasEnded(); }));
}

TEST_F(PlayerTurnTest, ACountdownEndingOutsideThePlayersTurnOnlyShowsItsLabel) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
  BattleController* c = controller();
  Arrive(kPlayerKey, R"({"success": true, "status": "ongoing", "turnSeconds": 20, "actions": []})");
  EXPECT_EQ(TimerText(), "20");
  // Another unit's ready event in the player's turn makes the battle busy; the countdown runs on.
  Arrive(kEnemySlotKey0,
         R"({"success": true, "status": "ongoing", "actions": [{"actorKey": "foe0", "word": "idle"}]})");
  ASSERT_EQ(c->State(), BattleState::Busy);
  // Holding the track keeps another turn from starting during the 20 seconds, which would replace
  // the countdown under test.
  c->actionTrack->Pause();
  const std::size_t before = Commands(kActionCommand).size();
  player->RunSeconds(20.2);
  EXPECT_EQ(TimerText(), kExpiredLabel);
  EXPECT_FALSE(c->CountdownRunning());
  // Nobody guards for the player.
  RunSecondsWithNetwork(kTimeUpDelay + 1.0);
  EXPECT_EQ(Commands(kActionCommand).size(), before);
  EXPECT_NE(Popup(), kTimeUpMessage);
}

// The step has no caller in the battle yet; only the controller's own view reaches it.
TEST_F(PlayerTurnTest, ResumingTheCountdownStartsItOverOnlyInThePlayersTurn) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
  BattleController* c = controller();
  Arrive(kPlayerKey, R"({"success": true, "status": "ongoing", "turnSeconds": 12, "actions": []})");
  player->RunSeconds(5.0);
  EXPECT_EQ(TimerText(), "7");
  // Starts again from the turn's full 12 seconds, not from the 7 that were left.
  Probe::ResumeTurnTimer(c);
  EXPECT_EQ(TimerText(), "12");
  EXPECT_NEAR(c->Clock().Deadline() - Time::realtimeAsDouble(), 12.0, 0.05);
  EXPECT_TRUE(c->CountdownRunning());

  // The stance action makes the battle busy; resuming must then leave the countdown stopped and
  // the label empty.
  c->OnStanceAction();
  Probe::ResumeTurnTimer(c);
  EXPECT_FALSE(c->CountdownRunning());
  EXPECT_EQ(TimerText(), "");
}

TEST_F(PlayerTurnTest, ARetreatThatIsAllowedLeavesWithOneFinishRequest) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
  BattleController* c = controller();
  c->OnRetreat();
  EXPECT_EQ(c->State(), BattleState::Busy);
  EXPECT_EQ(Popup(), kRetreatNotice);
  ASSERT_TRUE(RunUntil([c] { return c->resultPanel->activeSelf(); }));
  // An allowed retreat ends like a defeat on screen, with the defeat title and the reset reward
  // text. The outcome field of the finish request is what tells the server it was a retreat.
  EXPECT_EQ(c->State(), BattleState::LostOrLeft);
  EXPECT_EQ(c->resultLabel->text(), kDefeatTitle);
  EXPECT_EQ(c->rewardLabelA->text(), kRewardResetTextA);
  // Lets outstanding traffic finish before counting, so a second finish request could not slip in
  // after the check.
  ASSERT_TRUE(Settle());
  const auto finishes = Commands(protocol::kFinishCommand);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(Field(finishes[0], protocol::kOutcomeField), std::string(protocol::kRetreatOutcome));
}

TEST_F(PlayerTurnTest, ARefusedRetreatStartsTheTurnOverAndAFailedOneGivesBackTheMenuAlone) {
  WardenWithoutSeal();
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kFullStage)) << startError;
  BattleController* c = controller();
  TurnToThePlayer();
  // Uses up part of the turn so that a restart can be told from a continuation: about 30 seconds
  // left after the refusal instead of about 25.
  player->RunSeconds(5.0);
  c->OnRetreat();
  // Left open on purpose: only the server's refusal closes the confirmation.
  c->actionMenu->confirmPanel->SetActive(true);
  ASSERT_TRUE(RunUntil([c] { return c->State() == BattleState::PlayerTurn; }));
  EXPECT_EQ(Popup(), kRetreatRefusedMessage);
  EXPECT_NEAR(c->Clock().Deadline() - Time::realtimeAsDouble(), 30.0, 0.5);
  EXPECT_TRUE(c->CountdownRunning());
  EXPECT_TRUE(c->actionMenu->interactable);
  EXPECT_TRUE(c->skillBar->interactable);
  EXPECT_TRUE(c->targetMarker0->activeSelf());
  EXPECT_FALSE(c->actionMenu->confirmPanel->activeSelf());

  player->RunSeconds(10.0);
  // This time the request fails with a 500 instead of being refused. The turn state, the menu and
  // the turn panel come back, while the skills, the target marker and the countdown stay off.
  server->Script("POST", std::string(protocol::kBattleEndpointPath),
                 sandbox::ScriptedReply::Respond(sandbox::Reply::Status(500)), 1);
  c->OnRetreat();
  c->actionMenu->confirmPanel->SetActive(true);
  ASSERT_TRUE(RunUntil([c] { return c->State() == BattleState::PlayerTurn; }));
  // Searching backwards from position 0 can match only at the start, so this checks that the popup
  // begins with the prefix; the rest depends on the error.
  EXPECT_EQ(Popup().rfind(kRetreatPopupPrefix, 0), 0u) << Popup();
  EXPECT_TRUE(log.Contains(LogType::Error, kRetreatErrorPrefix));
  EXPECT_TRUE(c->actionMenu->interactable);
  EXPECT_TRUE(c->turnPanel->activeSelf());
  EXPECT_FALSE(c->skillBar->interactable);
  EXPECT_FALSE(c->targetMarker0->activeSelf());
  EXPECT_FALSE(c->CountdownRunning());
  EXPECT_EQ(TimerText(), "");
  // The failure path leaves the confirmation alone, unlike the refusal above, which closed it.
  EXPECT_TRUE(c->actionMenu->confirmPanel->activeSelf());
}

TEST_F(PlayerTurnTest, TheUsedItemIsTakenOffTheLocalListOnly) {
  ASSERT_TRUE(ReachPlayerTurn(sandbox::kOneEnemyStage)) << startError;
  BattleController* c = controller();
  tessivane::core::PlayerDataStore::Instance->Fetch();
  // The list is fetched asynchronously, so it must be loaded before the category is looked up.
  ASSERT_TRUE(RunUntil([] { return tessivane::core::PlayerDataStore::Instance->isLoaded; }));
  auto* items = tessivane::core::PlayerDataStore::Instance->GetCategoryList(kItemCategory);
  ASSERT_NE(items, nullptr);
  // Reads the live list on each call. A missing entry and an entry with amount 0 both give 0,
  // which is why the removal of the bomb is checked separately below.
  const auto count = [items](std::string_view key) {
    for (const auto& entry : *items)
      if (entry.key == key) return entry.amount;
    return 0;
  };
  // The item action in the player's turn, which the server accepts and the player's unit plays.
  const auto use = [this, c](const char* key) {
    ASSERT_TRUE(RunUntil([c] { return c->State() == BattleState::PlayerTurn; }, 8000));
    NextBattleReply(R"({"success": true, "message": "", "word": "item", "status": "ongoing",
        "result": {"word": "item"}})");
    c->UseItem(key);
    EXPECT_EQ(c->ChosenItemKey(), key);
    // The chosen key is cleared once the accepted item has been dealt with, so the amounts are
    // compared after that point.
    ASSERT_TRUE(RunUntil([c] { return c->ChosenItemKey().empty(); }));
  };
  const int tonics = count("item_tonic");
  // At least two, so that one tonic is left and its entry survives the first use.
  ASSERT_GE(tonics, 2);
  use("item_tonic");
  EXPECT_EQ(count("item_tonic"), tonics - 1);
  // Set directly in the local list, so the next use takes the last bomb and has to remove the
  // whole entry instead of leaving it at 0.
  for (auto& entry : *items)
    if (entry.key == "item_bomb") entry.amount = 1;
  use("item_bomb");
  EXPECT_EQ(count("item_bomb"), 0);
  for (const auto& entry : *items) EXPECT_NE(entry.key, "item_bomb");
  const std::size_t kinds = items->size();
  // The canned reply accepts even a key the list does not hold; the local update then has to leave
  // the list's size unchanged.
  use("item_nothing");
  EXPECT_EQ(items->size(), kinds);
}

}  // namespace
