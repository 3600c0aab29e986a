// Routines that await web requests inside a player: they resume in the frame the request completes,
// and stopping a routine aborts the request it holds.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/net/WebRequest.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/SandboxFixture.h"

namespace {

using engine::Task;
using engine::WebForm;
using engine::WebRequest;
using engine::WebRequestResult;
using sandbox::Reply;
using sandbox::ScriptedReply;

// Runs coroutines that await web requests on a player whose frames the test steps itself, and
// checks when and how they resume. A routine reports through an Outcome owned by the test, which
// tells a routine that resumed from one that was dropped. The request is a local of the coroutine,
// so destroying the coroutine destroys the request as well.
struct Host : engine::MonoBehaviour {};

// Must outlive the routine that writes to it through a raw pointer. The defaults mark a routine
// that never resumed; -1 is no real frame number.
struct Outcome {
  bool finished = false;
  WebRequestResult result = WebRequestResult::InProgress;
  std::string text;
  int frame = -1;
};

// Takes the address by value so that the coroutine owns a copy: callers pass a temporary that is
// gone once the starting statement ends.
Task PostRoutine(std::string url, Outcome* out) {
  WebForm form;
  form.AddField("session", "abc");
  WebRequest request = WebRequest::Post(std::move(url), form);
  co_await request.SendWebRequest();
  out->finished = true;
  out->result = request.result();
  out->text = request.downloadHandler()->text();
  out->frame = engine::Time::frameCount();
}

class RequestRoutineTest : public testing_support::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    ASSERT_TRUE(server.Start());
    host = engine::GameObject::Create("host")->AddComponent<Host>();
  }
  void TearDown() override {
    // Undoes SetUp in reverse, the player before the server.
    PlayerTest::TearDown();
    server.Stop();
  }

  // Frames on the deterministic clock; between them the test lets the network catch up.
  bool RunFramesUntil(const std::function<bool()>& done) {
    // A frame runs before each check, so the condition sees the state that frame left behind.
    return testing_support::PollUntil([&] {
      player->Frame();
      return done();
    });
  }

  sandbox::Sandbox server;
  Host* host = nullptr;
};

TEST_F(RequestRoutineTest, RoutineResumesInTheFrameItsRequestCompletes) {
  server.Route("POST", "/data", [](const sandbox::Request& r, sandbox::Documents&) {
    return Reply::Text("for " + *r.Field("session"));
  });
  Outcome outcome;
  host->StartCoroutine(PostRoutine(server.BaseUrl() + "/data", &outcome));
  EXPECT_FALSE(outcome.finished);
  int completedInFrame = -1;
  ASSERT_TRUE(RunFramesUntil([&] {
    // Keeps the first frame after which nothing is in flight; the test for a negative value stops
    // later frames from overwriting it. A routine resumed one frame late would record a higher
    // number and fail the comparison below.
    if (completedInFrame < 0 && WebRequest::InFlightCount() == 0) completedInFrame = engine::Time::frameCount();
    return outcome.finished;
  }));
  EXPECT_EQ(outcome.result, WebRequestResult::Success);
  EXPECT_EQ(outcome.text, "for abc");
  EXPECT_EQ(outcome.frame, completedInFrame);
}

TEST_F(RequestRoutineTest, DestroyingTheHostAbortsTheRequestItsRoutineHolds) {
  server.Script("POST", "/data", ScriptedReply::Stall(std::chrono::seconds(30), Reply::Text("late")));
  Outcome outcome;
  host->StartCoroutine(PostRoutine(server.BaseUrl() + "/data", &outcome));
  ASSERT_TRUE(testing_support::PollUntil([&] {
    player->Frame();
    // Waits until the server has read the request, so that the abort hits an exchange under way
    // and not one still being set up.
    return server.RequestCount() == 1;
  }));
  EXPECT_EQ(WebRequest::InFlightCount(), 1u);
  engine::Object::Destroy(host->gameObject());
  player->Frame();
  EXPECT_EQ(WebRequest::InFlightCount(), 0u);
  // The routine is dropped where it waits; it is not resumed with an error.
  EXPECT_FALSE(outcome.finished);
}

Task FileRoutine(std::string url, std::filesystem::path target, Outcome* out) {
  WebRequest request = WebRequest::Get(std::move(url));
  request.SetDownloadHandler(std::make_unique<engine::DownloadHandlerFile>(std::move(target)));
  // Awaits a named operation, where PostRoutine awaits the temporary, so both forms are exercised.
  auto operation = request.SendWebRequest();
  co_await operation;
  out->finished = true;
  out->result = request.result();
}

TEST_F(RequestRoutineTest, RequestThatFailsAtSendingResumesAtOnce) {
  Outcome outcome;
  // The target folder does not exist, so the file cannot be opened and sending fails. No frame is
  // run before the checks: the routine must have finished by the time StartCoroutine returns.
  host->StartCoroutine(FileRoutine(server.BaseUrl() + "/x", "/nonexistent-folder/file", &outcome));
  EXPECT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.result, WebRequestResult::DataProcessingError);
}

}  // namespace
