// The request helper against the loopback game server: the step order, each way a request ends,
// the released request and the hidden indicator on every path, popups, the gate and the refresh chain.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/json/JsonRecord.h"
#include "engine/net/WebRequest.h"
#include "sandbox/Sandbox.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/core/interface/RequestGuards.h"
#include "tessivane/core/request/RequestTexts.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tests/support/CoreServicesFixture.h"

namespace {

using engine::LogType;
using engine::Task;
using engine::WebRequest;
using sandbox::Reply;
using sandbox::ScriptedReply;
using tessivane::core::AppOverlay;
using tessivane::core::RequestOutcome;
using tessivane::core::RequestPolicy;
using tessivane::core::ServerRequest;
using tessivane::core::SessionManager;
namespace core = tessivane::core;

// The tests here that run a request all post to this path. SetUp routes it to a succeeding reply,
// and a test that needs another ending scripts its own reply over that route.
constexpr const char* kPath = "/test/action";

// The level is a number on purpose: a reply that carries the text "high" there is valid JSON of
// the wrong kind, which the unreadable cases below rely on.
struct ActionReply {
  bool success = false;
  std::string message;
  int32_t level = 0;
};
ENGINE_JSON_RECORD(ActionReply, success, message, level)

struct Trace {
  // Set as the routine's last step, so it stays false when an error or a stop ends the routine
  // inside Send.
  bool finished = false;
  // Set only from onSuccess, which separates a reply that was handed over from a request that
  // merely ended.
  bool applied = false;
  // Copied from the request after Send, so Pending here also means that the routine never got past
  // Send.
  RequestOutcome outcome = RequestOutcome::Pending;
  bool timedOut = false;
  int level = 0;
};

// The policy and the fields are taken by value because a coroutine outlives the call that starts
// it and needs its own copies. The trace is only pointed to, so the caller must keep it alive
// until the routine has ended or been stopped. The request is a local of the coroutine, so
// stopping the routine destroys the request too.
Task ActionRoutine(RequestPolicy policy, std::vector<std::pair<std::string, int>> fields, Trace* trace) {
  ServerRequest<ActionReply> request(kPath, std::move(policy));
  for (auto& [name, value] : fields) request.AddField(name, value);
  // Runs inside Send, before the outcome is copied below, and only for a reply that was read and
  // accepted.
  request.onSuccess = [trace](ActionReply& reply) {
    trace->applied = true;
    trace->level = reply.level;
  };
  // An error that leaves Send skips the three lines below, and the trace then keeps its starting
  // values.
  co_await request.Send();
  trace->outcome = request.outcome();
  trace->timedOut = request.timedOut();
  trace->finished = true;
}

// Needs no code of its own: it exists to own the coroutines, so that destroying its object stops
// whatever it runs.
struct Screen : engine::MonoBehaviour {};

// Each test starts signed in, with the overlay and the session service alive and a screen to run
// routines on. Tests then vary the policy or the scripted reply, let the routine run, and look at
// three places: the trace, what the server received, and what the overlay and the log show.
class RequestTest : public testing_support::CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    // An empty scene is enough, but it must be registered because the session expired case really
    // loads it.
    engine::SceneManager::RegisterScene("RequestTest.Expired", [] {});
    BuildServices();
    SignIn();
    // Must follow BuildServices, because the session service's instance is used here.
    SessionManager::Instance->expiredScene = "RequestTest.Expired";
    screen = engine::GameObject::Create("Screen")->AddComponent<Screen>();
    // The expired reply's scene load must not take the screen with it.
    engine::Object::DontDestroyOnLoad(screen->gameObject());
    // The default answer: tests recognise it by level 4 in the trace and by "done" in the log.
    server->Route("POST", kPath, [](const sandbox::Request&, sandbox::Documents&) {
      return Reply::Json({{"success", true}, {"message", "done"}, {"level", 4}});
    });
  }
  // The label becomes the "Test: " prefix of the request's log lines, which the tests use to pick
  // them out.
  RequestPolicy Policy() const {
    RequestPolicy policy;
    policy.label = "Test";
    return policy;
  }
  // Runs one request to its end. The routine writes through a pointer to the local trace, so
  // everything has to settle before the trace is returned. The check is an EXPECT because a fatal
  // gtest assertion can't be used in a function that returns a value.
  Trace Run(RequestPolicy policy, std::vector<std::pair<std::string, int>> fields = {}) {
    Trace trace;
    screen->StartCoroutine(ActionRoutine(std::move(policy), std::move(fields), &trace));
    EXPECT_TRUE(Settle());
    return trace;
  }
  // The indicator object may not exist yet, and a missing one counts as hidden.
  bool IndicatorShown() const {
    return AppOverlay::Instance->loadingInstance && AppOverlay::Instance->loadingInstance->activeSelf();
  }
  // A marker stands for a hidden popup, so it can't be mistaken for one that is shown with an
  // empty text.
  std::string PopupText() const {
    const AppOverlay& overlay = *AppOverlay::Instance;
    if (!overlay.messageInstance || !overlay.messageInstance->activeSelf()) return "<hidden>";
    return overlay.messageText->text();
  }

  Screen* screen = nullptr;
};

TEST_F(RequestTest, StepsRunInOrderWithTheSessionFieldFirst) {
  // Holding the answer back for 200 ms leaves time to look at the request in flight. The routed
  // reply still comes afterwards, which is why the level ends up as 4.
  server->Script("POST", kPath, ScriptedReply::Stall(std::chrono::milliseconds(200)), 1);
  Trace trace;
  screen->StartCoroutine(ActionRoutine(Policy(), {{"item", 7}, {"count", 3}}, &trace));
  // Once the server has counted the request the form has arrived, while the reply is still held
  // back: the moment to check the indicator.
  ASSERT_TRUE(RunUntil([&] { return server->RequestCount() == 1; }));
  EXPECT_TRUE(IndicatorShown());
  EXPECT_FALSE(trace.finished);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(IndicatorShown());
  EXPECT_EQ(trace.outcome, RequestOutcome::Succeeded);
  EXPECT_TRUE(trace.applied);
  EXPECT_EQ(trace.level, 4);

  // The numbers 7 and 3 arrive as text. The session field comes first although the routine never
  // adds it, because the policy keeps its default position.
  const sandbox::Fields expected = {{"session", std::string(testing_support::kFixtureSession)},
                                    {"item", "7"},
                                    {"count", "3"}};
  EXPECT_EQ(FormsTo(kPath), std::vector<sandbox::Fields>{expected});
  std::vector<std::string> lines;
  // Other services log too, so only lines that start with the label are kept.
  for (const engine::LogEntry& entry : log.Entries())
    if (entry.message.rfind("Test: ", 0) == 0) lines.push_back(entry.message);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Test: request to " + server->BaseUrl() + kPath);
  // The reply is logged as the server wrote it, with its keys in alphabetical order and not in the
  // order used in SetUp.
  EXPECT_EQ(lines[1], R"(Test: reply: {"level":4,"message":"done","success":true})");
  // The request line names only the address, so the session value that went out in the form must
  // not turn up in the log.
  EXPECT_FALSE(log.Contains(testing_support::kFixtureSession));
}

// Puts a file between two plain fields, so the test can tell whether the order of adding survives
// the change from a form to sections.
Task FileRoutine(Trace* trace) {
  ServerRequest<ActionReply> request(kPath, RequestPolicy{});
  request.AddField("slot", 2);
  // The data ends in a zero byte, so treating it as a zero-terminated string would lose the last
  // of its three bytes.
  request.AddFile("picture", {0x89, 'P', 0}, "me.png", "image/png");
  request.AddField("note", "after");
  co_await request.Send();
  trace->outcome = request.outcome();
  trace->finished = true;
}

// The battle puts the session field after its command field, the name check after the name.
TEST_F(RequestTest, TheSessionFieldGoesWhereThePolicyPutsIt) {
  const std::string session(testing_support::kFixtureSession);
  struct Case {
    // How many of the routine's own fields go ahead of the session field. With fields a and b, 1
    // gives a, session, b; 2 puts it last, and so does 7, since a position past the end is cut to
    // the end.
    std::size_t position;
    // When false the field is left out altogether, whatever the position says.
    bool sendSession;
    sandbox::Fields expected;
  };
  const Case cases[] = {
      {0, true, {{"session", session}, {"a", "1"}, {"b", "2"}}},
      {1, true, {{"a", "1"}, {"session", session}, {"b", "2"}}},
      {2, true, {{"a", "1"}, {"b", "2"}, {"session", session}}},
      {7, true, {{"a", "1"}, {"b", "2"}, {"session", session}}},
      {1, false, {{"a", "1"}, {"b", "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    // Forms from earlier rows would otherwise be found too, and the comparison expects exactly
    // one.
    server->ClearRequests();
    RequestPolicy policy = Policy();
    policy.sessionFieldPosition = c.position;
    policy.sendSession = c.sendSession;
    EXPECT_EQ(Run(policy, {{"a", 1}, {"b", 2}}).outcome, RequestOutcome::Succeeded);
    EXPECT_EQ(FormsTo(kPath), std::vector<sandbox::Fields>{c.expected});
  }
}

// Like ActionRoutine, but for a reply that is taken as text instead of being read into a record.
Task PlainRoutine(RequestPolicy policy, core::RequestOutcome* outcome, std::string* text) {
  ServerRequest<core::PlainText> request(kPath, std::move(policy));
  co_await request.Send();
  *outcome = request.outcome();
  // After a failed transport there is no reply and the text stays empty, just as it does for an
  // empty body. Only the outcome tells the two apart.
  if (request.reply) *text = request.reply->text;
}

TEST_F(RequestTest, APlainTextReplyIsHandedOverAsItStands) {
  struct Case {
    const char* name;
    Reply reply;
    RequestOutcome outcome;
    std::string text;
  };
  const Case cases[] = {
      {"text", Reply::Text("well: [name:free]!"), RequestOutcome::Succeeded, "well: [name:free]!"},
      {"empty", Reply::Text(""), RequestOutcome::Succeeded, ""},
      {"JSON", Reply::Json({{"success", false}}), RequestOutcome::Succeeded, R"({"success":false})"},
      {"HTTP 500", Reply::Status(500, "oops"), RequestOutcome::TransportFailed, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->ClearScripts();
    server->Script("POST", kPath, ScriptedReply::Respond(c.reply), 1);
    RequestPolicy policy = Policy();
    // With the check off, a body saying success is false is just text, so the JSON row succeeds.
    // The HTTP 500 row still fails, because that is decided by the transport.
    policy.checkReply = false;
    RequestOutcome outcome = RequestOutcome::Pending;
    std::string text;
    screen->StartCoroutine(PlainRoutine(policy, &outcome, &text));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(text, c.text);
  }
}

// Both guards are locals of the coroutine, so they are released when its frame is destroyed, not
// only when it runs to its end.
Task HoldingRoutine(bool* inFlight) {
  const core::InFlightFlag flag(*inFlight);
  core::LoadingIndicatorHold loading;
  // Far longer than the test runs, so the guards can't have been released by the routine
  // finishing.
  co_await engine::WaitForSeconds(60.0f);
}

TEST_F(RequestTest, GuardsAreReleasedWhenTheirRoutineIsStopped) {
  bool inFlight = false;
  screen->StartCoroutine(HoldingRoutine(&inFlight));
  // No frame has run yet: starting a coroutine carries it straight to its first wait, so both
  // guards are already in place.
  EXPECT_TRUE(inFlight);
  EXPECT_TRUE(IndicatorShown());
  engine::Object::Destroy(screen->gameObject());
  // Destroy doesn't take effect at once; the frame carries it out and ends the routine with the
  // object.
  player->Frame();
  EXPECT_FALSE(inFlight);
  EXPECT_FALSE(IndicatorShown());

  // A hold made while no overlay lived showed nothing, so it hides nothing shown later.
  const engine::Ref<AppOverlay> overlay = AppOverlay::Instance;
  // The overlay object itself lives on through the reference above; only the shared instance is
  // emptied, so it can be put back.
  AppOverlay::Instance = {};
  {
    // Whether the hold counts is settled here, at construction. By the time it is released the
    // overlay is back and showing the indicator, and a release that looked only at the present
    // state would hide it.
    core::LoadingIndicatorHold none;
    EXPECT_FALSE(none.held());
    AppOverlay::Instance = overlay;
    overlay->ShowLoading();
  }
  EXPECT_TRUE(IndicatorShown());
}

TEST_F(RequestTest, FileDataTurnsTheFormIntoSectionsInTheOrderAdded) {
  Trace trace;
  screen->StartCoroutine(FileRoutine(&trace));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(trace.outcome, RequestOutcome::Succeeded);
  const std::vector<sandbox::Request> received = server->RequestsTo(kPath);
  ASSERT_EQ(received.size(), 1u);
  // With a file in the request every field travels as a section, so the server's plain form stays
  // empty.
  EXPECT_TRUE(received[0].form.empty());
  struct Expected {
    const char* name;
    const char* fileName;
    std::string data;
  };
  // The picture's expected data is built with an explicit length of 3, as a string made from the
  // literal alone would stop before the zero byte.
  const Expected sections[] = {{"session", "", std::string(testing_support::kFixtureSession)},
                               {"slot", "", "2"},
                               {"picture", "me.png", std::string("\x89P\0", 3)},
                               {"note", "", "after"}};
  // Has to be fatal: the loop below indexes the received sections by the expected count.
  ASSERT_EQ(received[0].sections.size(), std::size(sections));
  for (std::size_t i = 0; i < std::size(sections); ++i) {
    EXPECT_EQ(received[0].sections[i].name, sections[i].name) << i;
    EXPECT_EQ(received[0].sections[i].fileName, sections[i].fileName) << i;
    EXPECT_EQ(received[0].sections[i].data, sections[i].data) << i;
  }
  EXPECT_EQ(received[0].sections[2].contentType, "image/png");
}

TEST_F(RequestTest, EveryWayARequestEndsReleasesItAndHidesTheIndicator) {
  struct Case {
    const char* name;
    ScriptedReply script;
    // Decides what a reader's error does: guarded, Send catches it and ends as Unreadable;
    // unguarded, it leaves Send and ends the routine.
    bool guarded;
    RequestOutcome outcome;  // when the routine goes on after Send
    // False when an error from the check or the reader leaves Send, so the lines after it never
    // run.
    bool finished;
    const char* errorLine;  // an error line that must appear ("" for none)
  };
  // A reply passes the shared check first and the reader second. "high" as a level gets through
  // the check and fails in the reader, where the guard decides. "<html>" already fails in the
  // check, which the guard doesn't cover, so that row ends the routine although it is guarded.
  const Case cases[] = {
      {"dropped connection", ScriptedReply::DropConnection(), true, RequestOutcome::TransportFailed, true,
       "Test: request failed: "},
      {"HTTP 500", ScriptedReply::Respond(Reply::Status(500, "{}")), true, RequestOutcome::TransportFailed, true,
       "Test: request failed: HTTP/1.1 500"},
      {"session expired", ScriptedReply::Respond(Reply::Json({{"success", false}, {"message", "Session expired"}})),
       true, RequestOutcome::CheckRefused, true, ""},
      {"wrong kind, guarded", ScriptedReply::Respond(Reply::Json({{"success", true}, {"level", "high"}})), true,
       RequestOutcome::Unreadable, true, "Test: reply unreadable: "},
      {"wrong kind, unguarded", ScriptedReply::Respond(Reply::Json({{"success", true}, {"level", "high"}})), false,
       RequestOutcome::Pending, false, ""},
      {"not JSON", ScriptedReply::Respond(Reply::Text("<html>")), true, RequestOutcome::Pending, false, ""},
      {"refused with message", ScriptedReply::Respond(Reply::Json({{"success", false}, {"message", "no stock"}})),
       true, RequestOutcome::Failed, true, "Test: request refused: no stock"},
      {"refused without message", ScriptedReply::Respond(Reply::Json({{"success", false}})), true,
       RequestOutcome::Failed, true, "Test: request refused: "},
      {"null record", ScriptedReply::Respond(Reply::Text("null", "application/json")), false,
       RequestOutcome::Pending, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The session expired row clears the session, so every row signs in afresh.
    SignIn();
    // The counts below are for one row, so entries from earlier rows must go.
    log.Clear();
    server->ClearScripts();
    server->Script("POST", kPath, c.script, 1);
    RequestPolicy policy = Policy();
    policy.reader = core::ReplyReader::Convert;
    policy.guarded = c.guarded;
    const Trace trace = Run(policy);
    EXPECT_EQ(trace.finished, c.finished);
    // A routine that ended inside Send never copied an outcome, so there is nothing to compare.
    if (c.finished) {
      EXPECT_EQ(trace.outcome, c.outcome);
    }
    EXPECT_FALSE(trace.timedOut);
    EXPECT_FALSE(trace.applied);
    EXPECT_EQ(WebRequest::InFlightCount(), 0u);
    EXPECT_FALSE(IndicatorShown());
    EXPECT_EQ(PopupText(), "<hidden>");  // Reporting::Log
    if (*c.errorLine != '\0') {
      ASSERT_EQ(log.Count(LogType::Error), 1);
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      // The rest of the line, such as the transport's own wording, is left open.
      EXPECT_EQ(log.OfType(LogType::Error)[0].message.rfind(c.errorLine, 0), 0u)
          << log.OfType(LogType::Error)[0].message;
    } else if (c.finished) {
      EXPECT_EQ(log.Count(LogType::Error), 0);
    } else {
      // The reader's (or the check's) error ended the routine; the engine logged it once.
      EXPECT_EQ(log.Count(LogType::Exception), 1);
    }
  }
}

TEST_F(RequestTest, StoppedRoutineAbortsItsRequestAndTakesTheIndicatorDown) {
  server->Script("POST", kPath, ScriptedReply::Stall(std::chrono::milliseconds(3000)), 1);
  Trace trace;
  screen->StartCoroutine(ActionRoutine(Policy(), {}, &trace));
  ASSERT_TRUE(RunUntil([&] { return server->RequestCount() == 1; }));
  ASSERT_TRUE(IndicatorShown());
  // The request is still waiting for its stalled reply here. Destroying the screen ends the
  // routine, which destroys the request and its hold on the indicator.
  engine::Object::Destroy(screen->gameObject());
  player->Frame();
  EXPECT_EQ(WebRequest::InFlightCount(), 0u);
  EXPECT_FALSE(IndicatorShown());
  EXPECT_FALSE(trace.finished);
}

// The policy's time-out reaches the web request: a server that reads the form and never answers ends
// the exchange after that many seconds of the player's clock, as a transport failure.
TEST_F(RequestTest, ThePolicysTimeOutEndsASilentExchange) {
  // Far longer than the time-out, so the exchange can't end through an answer.
  server->Script("POST", kPath, ScriptedReply::Stall(std::chrono::minutes(10)), 1);
  RequestPolicy policy = Policy();
  policy.timeout = 5;
  Trace trace;
  // Taken before the start, because the wait for the server below already uses up part of the five
  // seconds.
  const double sent = engine::Time::realtimeAsDouble();
  screen->StartCoroutine(ActionRoutine(policy, {}, &trace));
  ASSERT_TRUE(RunUntil([&] { return server->RequestCount() == 1; }));
  // Runs up to 4.9 seconds after the start, whatever has passed already: if the wait took 0.3
  // seconds, this runs 4.6 more.
  player->RunSeconds(sent + 4.9 - engine::Time::realtimeAsDouble());
  EXPECT_FALSE(trace.finished);
  EXPECT_TRUE(IndicatorShown());
  // Goes from 4.9 to 5.1 seconds, just across the limit of 5.
  player->RunSeconds(0.2);
  ASSERT_TRUE(trace.finished);
  EXPECT_EQ(trace.outcome, RequestOutcome::TransportFailed);
  EXPECT_TRUE(trace.timedOut);
  EXPECT_TRUE(log.Contains(LogType::Error, "Test: request failed: Request timeout"));
  EXPECT_EQ(WebRequest::InFlightCount(), 0u);
  EXPECT_FALSE(IndicatorShown());
}

TEST_F(RequestTest, ScreensReportThroughThePopup) {
  struct Case {
    const char* name;
    Reply reply;
    core::SuccessMessage success;
    std::string popup;
  };
  const Case cases[] = {
      {"transport failure", Reply::Status(503), core::SuccessMessage::None,
       std::string(core::kTransportFailureMessage)},
      {"refused, in the screen's words", Reply::Json({{"success", false}, {"message", "E_STOCK"}}),
       core::SuccessMessage::None, "Sold out."},
      {"refused, as sent", Reply::Json({{"success", false}, {"message", "try later"}}), core::SuccessMessage::None,
       "try later"},
      {"success, reply's message", Reply::Json({{"success", true}, {"message", "done"}}),
       core::SuccessMessage::Reply, "done"},
      {"success, fixed text", Reply::Json({{"success", true}}), core::SuccessMessage::Fixed, "Bought!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this a popup left by the row before could pass for this row's.
    AppOverlay::Instance->HideMessage();
    server->ClearScripts();
    server->Script("POST", kPath, ScriptedReply::Respond(c.reply), 1);
    RequestPolicy policy = Policy();
    policy.reporting = core::Reporting::Popup;
    policy.successMessage = c.success;
    // Set for every row, but shown only where the policy asks for the fixed text; the row before
    // it must show the reply's own "done".
    policy.successText = "Bought!";
    // Translates the one code it knows and hands other messages back unchanged, so "E_STOCK"
    // becomes "Sold out." and "try later" is shown as sent.
    policy.wording = [](const std::string& message) { return message == "E_STOCK" ? "Sold out." : message; };
    Run(policy);
    EXPECT_EQ(PopupText(), c.popup);
  }
}

TEST_F(RequestTest, CallerThatReportsItselfGetsTheOutcomeAndNoLogLine) {
  server->Script("POST", kPath, ScriptedReply::Respond(Reply::Status(500)), 1);
  RequestPolicy policy = Policy();
  // The failure is then visible only through the outcome, and reporting it is left to the caller.
  policy.reporting = core::Reporting::None;
  EXPECT_EQ(Run(policy).outcome, RequestOutcome::TransportFailed);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(RequestTest, NothingIsSentWithoutWhatTheRequestNeeds) {
  RequestPolicy gated = Policy();
  gated.gate = core::SessionGate::Popup;
  // The service stays alive and only its value goes, so it is the gate that refuses. The parts of
  // this test take away more each time, so their order matters: the popup has to be read before
  // the overlay is destroyed.
  SessionManager::Instance->ClearSession();
  EXPECT_EQ(Run(gated).outcome, RequestOutcome::NotSent);
  EXPECT_EQ(PopupText(), std::string(core::kNoSessionMessage));

  RequestPolicy needsOverlay = Policy();
  // Without this a missing overlay is no obstacle, as the last part shows by failing over the
  // session service instead.
  needsOverlay.overlay = core::OverlayUse::Required;
  engine::Object::DestroyImmediate(AppOverlay::Instance->gameObject());
  EXPECT_EQ(Run(needsOverlay).outcome, RequestOutcome::NotSent);
  EXPECT_TRUE(log.Contains(LogType::Error, core::kLogNoOverlayText));

  // This policy has no gate and needs no overlay, yet a request can't go out without the service
  // itself.
  engine::Object::DestroyImmediate(SessionManager::Instance->gameObject());
  EXPECT_EQ(Run(Policy()).outcome, RequestOutcome::NotSent);
  EXPECT_TRUE(log.Contains(LogType::Error, core::kLogNoSessionServiceText));
  // Covers all three attempts, since the server's count is never reset in between.
  EXPECT_EQ(server->RequestCount(), 0u);
}

TEST_F(RequestTest, RefreshChainRefreshesBothStoresInOrderBeforeTheRoutineGoesOn) {
  RequestPolicy policy = Policy();
  policy.refreshChain = true;
  const Trace trace = Run(policy);
  EXPECT_TRUE(trace.finished);
  // The player data comes first and the second store's two fetches follow it, after the action's
  // own request.
  const std::vector<std::string> expected = {kPath, std::string(core::protocol::kPlayerDataPath),
                                             std::string(core::protocol::kKeyDetailsPath),
                                             std::string(core::protocol::kItemDetailsPath)};
  EXPECT_EQ(Paths(), expected);
  // Checked right after the run, because the chain is part of Send: the caller finds both stores
  // filled when it goes on.
  EXPECT_TRUE(core::PlayerDataStore::Instance->isLoaded);
  EXPECT_TRUE(core::DataStore2::Instance->isLoaded);
}

TEST_F(RequestTest, RefreshChainGoesOnAfterAFailedPlayerFetchOrWithoutStores) {
  RequestPolicy policy = Policy();
  policy.refreshChain = true;
  server->Script("POST", std::string(core::protocol::kPlayerDataPath), ScriptedReply::Respond(Reply::Status(500)),
                 1);
  Trace trace = Run(policy);
  EXPECT_TRUE(trace.finished);
  EXPECT_FALSE(core::PlayerDataStore::Instance->isLoaded);
  EXPECT_FALSE(core::DataStore2::Instance->isLoaded);
  // The second store depends on the first: a failed player fetch ends the chain before any key
  // details are asked for, while the action's own routine still finishes.
  EXPECT_TRUE(server->RequestsTo(core::protocol::kKeyDetailsPath).empty());

  engine::Object::DestroyImmediate(core::PlayerDataStore::Instance->gameObject());
  engine::Object::DestroyImmediate(core::DataStore2::Instance->gameObject());
  // Drops what the failed fetch logged, so the count below belongs to the run without stores.
  log.Clear();
  trace = Run(policy);
  EXPECT_TRUE(trace.finished);
  // Two stores are gone and two warnings come: a missing store is reported and passed over.
  EXPECT_EQ(log.Count(LogType::Warning), 2);
}

}  // namespace
