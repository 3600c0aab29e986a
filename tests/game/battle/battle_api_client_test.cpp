// The battle web client against the loopback game server: the exact form of each request, and how
// every way a request can end reaches its callback, once.

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tessivane/battle/BattleApiProtocol.h"
#include "tessivane/battle/BattleApiTexts.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/request/RequestTexts.h"
#include "tessivane/core/request/SessionManager.h"
#include "tests/support/BattleFixture.h"

namespace {

using sandbox::Reply;
using sandbox::ScriptedReply;
using namespace tessivane::battle;
namespace core = tessivane::core;

// Drives the client against the fixture's server and looks at three things: the forms the server
// received, the reply record handed to the callback, and the lines in the log. A test either
// scripts how the endpoint answers or lets the sandbox's own battle rules do it, then settles the
// traffic or runs frames before it checks. The received requests and the log both build up during
// a test, so the loops over cases clear the one they count before each case.
std::string Text(std::string_view text) { return std::string(text); }

class BattleApiClientTest : public testing_support::BattleTest {
 protected:
  const std::string path = Text(protocol::kBattleEndpointPath);
  // Puts the command and the session ahead of the given fields, so a case lists just what is its
  // own. For the turn case the result is command, session, battle id 9, in that order.
  sandbox::Fields Form(std::string_view command, sandbox::Fields fields) const {
    fields.insert(fields.begin(), {{Text(protocol::kCommandField), Text(command)},
                                   {Text(protocol::kSessionField), Text(testing_support::kFixtureSession)}});
    return fields;
  }
};

// The forms are compared as ordered lists of name and value pairs, so a field that moves, appears
// twice or is sent empty fails a case just as a wrong value does.
TEST_F(BattleApiClientTest, EachRequestSendsItsCommandTheSessionAndItsFieldsInOrder) {
  const std::string battleId = Text(protocol::kBattleIdField);
  const std::string action = Text(protocol::kActionField);
  const std::string target = Text(protocol::kTargetField);
  struct Case {
    const char* name;
    // Held back in a function so that the request goes out inside the loop, after the list of
    // received requests has been emptied.
    std::function<void()> send;
    sandbox::Fields form;
  };
  // The cases fix when a field is left out: an empty stage name sends no stage field, and the
  // plain action with an empty third argument sends neither an argument nor an item field. That
  // third argument goes under a different field name for a skill than for an item. Numbers travel
  // as decimal text, so -3 goes as "-3" and target 0 is still sent as "0". The null callbacks show
  // that a caller need not listen.
  const Case cases[] = {
      {"start with a stage", [&] { client->StartBattle("stage", "meadow", 12, nullptr); },
       Form(protocol::kStartCommand, {{Text(protocol::kModeField), "stage"},
                                      {Text(protocol::kIdField), "12"},
                                      {Text(protocol::kStageField), "meadow"}})},
      {"start without a stage", [&] { client->StartBattle("stage", "", -3, nullptr); },
       Form(protocol::kStartCommand, {{Text(protocol::kModeField), "stage"}, {Text(protocol::kIdField), "-3"}})},
      {"plain action", [&] { client->SendAction(7, Text(protocol::kAttackWord), "", 2, nullptr); },
       Form(protocol::kActionCommand, {{battleId, "7"}, {action, "attack"}, {target, "2"}})},
      {"skill", [&] { client->SendAction(7, Text(protocol::kSkillActionWord), "skill_spark", 0, nullptr); },
       Form(protocol::kActionCommand, {{battleId, "7"},
                                       {action, "useSkill"},
                                       {target, "0"},
                                       {Text(protocol::kArgumentField), "skill_spark"}})},
      {"item", [&] { client->SendAction(7, Text(protocol::kItemWord), "item_tonic", 1, nullptr); },
       Form(protocol::kActionCommand,
            {{battleId, "7"}, {action, "item"}, {target, "1"}, {Text(protocol::kItemField), "item_tonic"}})},
      {"turn", [&] { client->FetchTurn(9, nullptr); }, Form(protocol::kTurnCommand, {{battleId, "9"}})},
      {"finish", [&] { client->FinishBattle(9, Text(protocol::kRetreatOutcome), nullptr); },
       Form(protocol::kFinishCommand, {{battleId, "9"}, {Text(protocol::kOutcomeField), "retreat"}})},
  };
  for (const Case& c : cases) {
    server->ClearRequests();
    c.send();
    ASSERT_TRUE(SettleAll()) << c.name;
    // The list of one form also proves that the call sent a single request.
    EXPECT_EQ(BattleForms(), std::vector<sandbox::Fields>{c.form}) << c.name;
  }
  // The client builds its address from an endpoint and a request path, while the tests script the
  // server by one whole path; this ties the two together.
  EXPECT_EQ(BattleApiClient::EndpointUrl() + Text(protocol::kBattleRequestPath), server->BaseUrl() + path);
}

TEST_F(BattleApiClientTest, ServerRepliesReachTheCallbackAsTheyCame) {
  const auto started = Start(sandbox::kOneEnemyStage);
  ASSERT_TRUE(started);
  EXPECT_TRUE(started->success);
  EXPECT_GT(started->battleId, 0);
  // Drops what the start logged, so the error count below belongs to the refused action alone.
  log.Clear();
  // A refusal is no failure of the client: it arrives unchanged and only the information line is logged.
  const auto refused = Act(started->battleId, protocol::kAttackWord);
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->success);
  EXPECT_EQ(refused->message, "It is not your turn.");
  EXPECT_EQ(Errors(), 0);
  EXPECT_TRUE(log.Contains(engine::LogType::Debug, Text(kActionReplyPrefix)));
}

// The first two cases end in the transport, the other three deliver a body that cannot be read as
// a reply object. The two groups differ in message and in log prefix, yet the callback gets the
// same kind of record from both.
TEST_F(BattleApiClientTest, EveryFailureGivesOneFailureRecordAndOneErrorLine) {
  struct Case {
    const char* name;
    ScriptedReply script;
    std::string message;  // empty: the transport's own error text, whatever it says
    std::string_view logged;
  };
  const Case cases[] = {
      {"dropped connection", ScriptedReply::DropConnection(), "", kTurnTransportPrefix},
      {"HTTP error status", ScriptedReply::Respond(Reply::Status(500, "{}")), "", kTurnTransportPrefix},
      {"not JSON", ScriptedReply::Respond(Reply::Text("<html>busy</html>", "text/html")), Text(kReplyFailureText),
       kReplyErrorPrefix},
      {"JSON but no object", ScriptedReply::Respond(Reply::Text("[1, 2]", "application/json")),
       Text(kReplyFailureText), kReplyErrorPrefix},
      {"empty reply", ScriptedReply::Respond(Reply::Text("", "application/json")), Text(kReplyFailureText),
       kReplyErrorPrefix},
  };
  for (const Case& c : cases) {
    log.Clear();
    server->Script("POST", path, c.script, 1);
    const auto reply = Turn(1);
    ASSERT_TRUE(reply) << c.name;
    EXPECT_FALSE(reply->success) << c.name;
    if (c.message.empty()) {
      EXPECT_FALSE(reply->message.empty()) << c.name;
    } else {
      EXPECT_EQ(reply->message, c.message) << c.name;
    }
    // A failure logged once where it happened and again where it is reported would count two here.
    EXPECT_EQ(Errors(), 1) << c.name;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, Text(c.logged))) << c.name;
  }
}

TEST_F(BattleApiClientTest, AnUnansweredRequestTimesOutOnTheGameClock) {
  client->requestTimeout = 2;
  // The server holds its answer for 30 seconds against a limit of 2, so the client's own time-out
  // has to end the request.
  server->Script("POST", path, ScriptedReply::Stall(std::chrono::seconds(30)), 1);
  Received<TurnReply> received;
  const double sent = engine::Time::realtimeAsDouble();
  client->FetchTurn(4, received.Callback());
  ASSERT_TRUE(RunUntil([&] { return !received.replies.empty(); }));
  const double waited = engine::Time::realtimeAsDouble() - sent;
  EXPECT_GE(waited, 2.0);
  // The upper bound leaves half a second for the frames in which the time-out is noticed.
  EXPECT_LT(waited, 2.5);
  const auto reply = received.Once();
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->success);
  EXPECT_EQ(reply->message, Text(kTimeoutText));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, Text(kTurnTransportPrefix) + Text(kTimeoutText)));
  // The web request went with the time-out.
  EXPECT_EQ(engine::WebRequest::InFlightCount(), 0);
  // Another frame gives a second call the chance to happen before the count is checked again.
  player->Frame();
  EXPECT_EQ(received.replies.size(), 1u);
}

// An exception from the handler must not be taken for a failed request, which would call the same
// handler again with a failure record. The count of one rules that out, and settling without a
// throw shows that the exception stays inside the client.
TEST_F(BattleApiClientTest, AHandlerThatRaisesIsCalledOnce) {
  int calls = 0;
  client->StartBattle("stage", sandbox::kOneEnemyStage, 1, [&](const BattleSetupReply&) {
    ++calls;
    throw std::runtime_error("half applied");
  });
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, Text(kCallbackErrorPrefix) + "half applied"));
}

TEST_F(BattleApiClientTest, WithoutASessionServiceTheCallbackGetsAFailureAndNothingIsSent) {
  // Destroyed at once rather than at the end of a frame, so the client finds no service when the
  // next line asks for a turn.
  engine::Object::DestroyImmediate(core::SessionManager::Instance->gameObject());
  const auto reply = Turn(1);
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->success);
  EXPECT_EQ(reply->message, Text(kNoSessionServiceText));
  EXPECT_TRUE(BattleForms().empty());
}

TEST_F(BattleApiClientTest, ASessionExpiredRefusalGoesThroughTheReplyCheckAndStillReachesTheCallback) {
  // Replaces the fixture's session with an empty one, which the server answers with its
  // session-expired message.
  core::SessionManager::Instance->SetSession("");
  Received<FinishReply> received;
  client->FinishBattle(1, Text(protocol::kVictoryStatus), received.Callback());
  ASSERT_TRUE(SettleAll());
  const auto reply = received.Once();
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->success);
  EXPECT_EQ(reply->message, core::kSessionExpiredMessage);
  // The empty session went as an empty field, and the check sent the client to the expiry scene.
  ASSERT_EQ(BattleForms().size(), 1u);
  // Index 1 is the session, since the command comes first in the form.
  EXPECT_EQ(BattleForms()[0][1], (std::pair<std::string, std::string>{Text(protocol::kSessionField), ""}));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, core::kExpiredWarning));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, testing_support::kExpiredTestScene);
}

TEST_F(BattleApiClientTest, ASecondClientDestroysItselfAndTheFirstStays) {
  engine::Ref<engine::GameObject> second = engine::GameObject::Create("SecondBattleApi");
  second->AddComponent<BattleApiClient>();
  // The frame lets the second component find that an instance exists and remove its object; the
  // Ref then tests false instead of dangling.
  player->Frame();
  EXPECT_EQ(BattleApiClient::Instance.get(), client);
  EXPECT_FALSE(second);
}

}  // namespace
