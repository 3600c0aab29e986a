// The sandbox server itself: scripted replies in order, documents from fixture files, the request
// record, handler faults, and stopping while requests are still held.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/net/WebRequest.h"
#include "engine/platform/Debug.h"
#include "tests/support/SandboxFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::WebForm;
using engine::WebRequest;
using engine::WebRequestResult;
using sandbox::Reply;
using sandbox::ScriptedReply;
using testing_support::RunToCompletion;

using SandboxServerTest = testing_support::SandboxTest;

// Sends a GET and returns "status body", or the error text when no reply came.
std::string Fetch(const std::string& url) {
  WebRequest request = WebRequest::Get(url);
  request.SendWebRequest();
  if (!RunToCompletion(request)) return "never completed";
  // Only a connection error lacks a usable reply. A status such as 500 is a different result and
  // still has to come back with its body, as in "500 first".
  if (request.result() == WebRequestResult::ConnectionError) return request.error();
  return std::to_string(request.responseCode()) + " " + request.downloadHandler()->text();
}

TEST_F(SandboxServerTest, ScriptsApplyInTurnForTheirCountThenTheHandlerAnswers) {
  server.Route("GET", "/e", [](const sandbox::Request&, sandbox::Documents&) { return Reply::Text("handler"); });
  // The last argument is the number of requests the script answers. With 2 here and 1 on the next
  // script, five GETs see 500, 500, 503 and then the handler twice.
  server.Script("GET", "/e", ScriptedReply::Respond(Reply::Status(500, "first")), 2);
  server.Script("GET", "/e", ScriptedReply::Respond(Reply::Status(503, "second")), 1);
  // Shares the path but not the method; if scripts were matched by path alone, its text would turn
  // up among the replies.
  server.Script("POST", "/e", ScriptedReply::Respond(Reply::Status(500, "other method")));

  std::vector<std::string> replies;
  for (int i = 0; i < 5; ++i) replies.push_back(Fetch(Url("/e")));
  EXPECT_EQ(replies,
            (std::vector<std::string>{"500 first", "500 first", "503 second", "200 handler", "200 handler"}));
  // Without a count the script keeps answering until ClearScripts, hence the two equal replies
  // that follow.
  server.Script("GET", "/e", ScriptedReply::Respond(Reply::Status(404, "always")));
  EXPECT_EQ(Fetch(Url("/e")), "404 always");
  EXPECT_EQ(Fetch(Url("/e")), "404 always");
  server.ClearScripts();
  EXPECT_EQ(Fetch(Url("/e")), "200 handler");
}

TEST_F(SandboxServerTest, RecordsEveryRequestWithQueryAndMethod) {
  server.Script("GET", "/drop", ScriptedReply::DropConnection());
  // The reply is of no interest: a request whose connection is dropped must still be recorded.
  Fetch(Url("/drop?b=2&a=1"));
  WebForm form;
  form.AddField("x", "1");
  WebRequest post = WebRequest::Post(Url("/nowhere"), form);
  post.SendWebRequest();
  ASSERT_TRUE(RunToCompletion(post));

  const auto requests = server.Requests();
  // At least two, so a GET that was sent more than once would not fail the test; the front is
  // still that GET and the back is the post.
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests.front().method, "GET");
  EXPECT_EQ(requests.front().path, "/drop");
  // The query keeps the order of the address, "b" before "a", and is not sorted.
  EXPECT_EQ(requests.front().query, (sandbox::Fields{{"b", "2"}, {"a", "1"}}));
  EXPECT_EQ(requests.back().method, "POST");
  EXPECT_EQ(requests.back().form, (sandbox::Fields{{"x", "1"}}));
  server.ClearRequests();
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(SandboxServerTest, MalformedFormBodyIsRefusedAndFlagged) {
  server.Route("POST", "/form", [](const sandbox::Request&, sandbox::Documents&) { return Reply::Text("ok"); });
  // Uses a raw body because WebForm escapes its values and could not produce the invalid "%zz".
  WebRequest request = WebRequest::Post(Url("/form"), "a=1&b=%zz", "application/x-www-form-urlencoded");
  request.SendWebRequest();
  ASSERT_TRUE(RunToCompletion(request));
  // The handler would have given 200 "ok", so a 400 shows that the server refused the body before
  // reaching it.
  EXPECT_EQ(request.responseCode(), 400);
  const auto recorded = server.Requests().back();
  EXPECT_TRUE(recorded.malformedBody);
  EXPECT_EQ(recorded.body, "a=1&b=%zz");
}

class FixtureFolder : public SandboxServerTest {
 protected:
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // server loads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
  testing_support::TemporaryFolder temporary;
  // Refers to the path of the member above and must stay below it, since members are initialised
  // in declaration order.
  const fs::path& folder = temporary.path();
};

TEST_F(FixtureFolder, LoadsDocumentsByNameAndSkipsBrokenFilesWithAnError) {
  Write("accounts.json", R"({"players": [{"name": "ana", "level": 3}]})");
  Write("broken.json", R"({"players": [)");
  Write("notes.txt", "not a fixture");
  // Created before loading so that the error logged on the way is captured.
  engine::LogCapture log;
  // One broken file makes the result false but does not undo the rest: "accounts" is loaded and
  // used below.
  EXPECT_FALSE(server.LoadFixtures(folder));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "broken.json"));
  EXPECT_FALSE(server.Document("broken").has_value());
  EXPECT_FALSE(server.Document("notes").has_value());

  server.Route("GET", "/level", [](const sandbox::Request&, sandbox::Documents& documents) {
    // Must be a reference. The handler changes the stored document, and with a copy the reply
    // would say 4 while the document stayed at 3.
    auto& player = documents.at("accounts")["players"][0];
    player["level"] = player["level"].get<int>() + 1;
    return Reply::Json(player);
  });
  // Keys come out sorted, "level" before "name", although the file has them the other way round.
  EXPECT_EQ(Fetch(Url("/level")), R"(200 {"level":4,"name":"ana"})");
  EXPECT_EQ((*server.Document("accounts"))["players"][0]["level"], 4);
  EXPECT_FALSE(server.LoadFixtures(folder / "missing"));
}

TEST(SandboxFaults, HandlerThatThrowsGivesAServerErrorAndIsReported) {
  sandbox::Sandbox server;
  ASSERT_TRUE(server.Start());
  server.Route("GET", "/bad", [](const sandbox::Request&, sandbox::Documents& documents) {
    // at() throws for a missing name. The exception must end as a 500 reply and one entry in
    // Errors, not bring down the server.
    return Reply::Json(documents.at("absent"));
  });
  EXPECT_EQ(Fetch(server.BaseUrl() + "/bad"), R"(500 {"message":"server error","success":false})");
  ASSERT_EQ(server.Errors().size(), 1u);
  EXPECT_NE(server.Errors()[0].find("GET /bad"), std::string::npos);
}

TEST(SandboxFaults, StopEndsStalledAndPausedRequestsAtOnce) {
  sandbox::Sandbox server;
  ASSERT_TRUE(server.Start());
  // An hour is far longer than the test can wait, so it can finish only if Stop ends the request.
  server.Script("GET", "/stall", ScriptedReply::Stall(std::chrono::hours(1), Reply::Text("late")));
  server.Script("GET", "/paused", ScriptedReply::PauseBodyAfter(10, Reply::Text(std::string(100, 'p'))));
  WebRequest stalled = WebRequest::Get(server.BaseUrl() + "/stall");
  WebRequest paused = WebRequest::Get(server.BaseUrl() + "/paused");
  stalled.SendWebRequest();
  paused.SendWebRequest();
  // Both conditions are needed: the first shows that the paused reply has begun, the second that
  // the server holds the stalled request too. Stopping earlier could miss either state.
  ASSERT_TRUE(
      testing_support::PollUntil([&] { return paused.downloadedBytes() == 10 && server.RequestCount() == 2; }));
  server.Stop();
  ASSERT_TRUE(RunToCompletion(stalled));
  ASSERT_TRUE(RunToCompletion(paused));
  // The exact failure is left open here, while the paused request, which already has 10 of its 100
  // bytes, must report a connection error.
  EXPECT_NE(stalled.result(), WebRequestResult::Success);
  EXPECT_EQ(paused.result(), WebRequestResult::ConnectionError);
  EXPECT_FALSE(server.IsRunning());
}

}  // namespace
