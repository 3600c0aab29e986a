// Outcomes of requests against a real loopback server: success, HTTP errors, transport failures of
// every kind, redirects, time-outs, caps, headers, abort and dispose, and many requests at once.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "tests/support/SandboxFixture.h"

namespace {

using engine::DownloadHandlerBuffer;
using engine::WebForm;
using engine::WebRequest;
using engine::WebRequestResult;
using sandbox::Reply;
using sandbox::ScriptedReply;
using testing_support::PollUntil;
using testing_support::RunToCompletion;

// Drives web requests against loopback servers and checks the result, status code, error text and
// body they end with. OutcomeTest runs a table through one test body: a row's arrange function
// prepares the server and builds the request, and the rest of the row is what must come out.
// Time-outs, misuse, disposal and large batches have tests of their own on the sandbox fixture.
// TrickleServer and DroppingServer work with raw sockets on their own threads, for replies that
// are too slow or never come. The usual order is to prepare the server, configure the request,
// send it, wait, and then read the outcome.
sandbox::Reply Hello(const sandbox::Request&, sandbox::Documents&) { return Reply::Text("hello", "text/plain"); }

// A port where nothing listens: one a server had a moment ago.
int ClosedPort() {
  sandbox::Sandbox gone;
  EXPECT_TRUE(gone.Start());
  const int port = gone.Port();
  gone.Stop();
  return port;
}

// One row of the outcome table. A responseCode of 0 means that no status line arrived, and an
// empty error goes with success.
struct OutcomeCase {
  const char* name;
  // Sets the server up and returns the request to send.
  std::function<WebRequest(sandbox::Sandbox& server)> arrange;
  WebRequestResult result;
  long responseCode;
  std::string error;
  std::string text;  // body kept by the buffer handler
};

// googletest finds this by argument-dependent lookup and prints the row's name in messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class OutcomeTest : public testing_support::SandboxTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeTest, EndsWithTheExpectedResultCodeAndError) {
  const OutcomeCase& c = GetParam();
  // Available to all rows; a script that a row adds for the same path takes precedence over it.
  server.Route("GET", "/hello", Hello);
  WebRequest request = c.arrange(server);
  request.SendWebRequest();
  ASSERT_TRUE(RunToCompletion(request));
  EXPECT_EQ(request.result(), c.result) << engine::ToString(request.result()) << ": " << request.error();
  EXPECT_EQ(request.responseCode(), c.responseCode);
  // An exact comparison, so changing the wording of an error message breaks the rows that expect
  // it.
  EXPECT_EQ(request.error(), c.error);
  EXPECT_EQ(request.downloadHandler()->text(), c.text);
}

std::string Base(sandbox::Sandbox& server) { return server.BaseUrl(); }

INSTANTIATE_TEST_SUITE_P(
    Outcomes, OutcomeTest,
    ::testing::Values(
        OutcomeCase{"Success", [](sandbox::Sandbox& s) { return WebRequest::Get(Base(s) + "/hello"); },
                    WebRequestResult::Success, 200, "", "hello"},
        OutcomeCase{"ServerErrorKeepsTheBody",
                    [](sandbox::Sandbox& s) {
                      // An HTTP error is still a complete reply: the status becomes the error text
                      // and the body stays readable.
                      s.Script("POST", "/fail", ScriptedReply::Respond(Reply::Status(500, "broken")));
                      return WebRequest::Post(Base(s) + "/fail", WebForm());
                    },
                    WebRequestResult::ProtocolError, 500, "HTTP/1.1 500 Internal Server Error", "broken"},
        OutcomeCase{"UnknownEndpoint", [](sandbox::Sandbox& s) { return WebRequest::Get(Base(s) + "/nowhere"); },
                    WebRequestResult::ProtocolError, 404, "HTTP/1.1 404 Not Found",
                    R"({"message":"no such endpoint","success":false})"},
        OutcomeCase{"ClosedPort",
                    [](sandbox::Sandbox&) {
                      // ClosedPort runs when the row is arranged, inside the test, and not while
                      // the table is being built.
                      return WebRequest::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
                    },
                    WebRequestResult::ConnectionError, 0, "Cannot connect to destination host", ""},
        OutcomeCase{"DroppedConnection",
                    [](sandbox::Sandbox& s) {
                      // The connection closes before a status line is sent, which leaves the code
                      // at 0, unlike the truncated reply in the next row.
                      s.Script("GET", "/hello", ScriptedReply::DropConnection());
                      return WebRequest::Get(Base(s) + "/hello");
                    },
                    WebRequestResult::ConnectionError, 0, "Connection closed without a reply", ""},
        OutcomeCase{"TruncatedBody",
                    [](sandbox::Sandbox& s) {
                      // Half of the 10000 bytes arrive. The request fails, yet it keeps the code
                      // 200 and the 5000 bytes it received.
                      s.Script("GET", "/hello", ScriptedReply::TruncateBody(Reply::Text(std::string(10000, 'x'))));
                      return WebRequest::Get(Base(s) + "/hello");
                    },
                    WebRequestResult::ConnectionError, 200, "Reply ended before all of its data arrived",
                    std::string(5000, 'x')},
        OutcomeCase{"RedirectFollowed",
                    [](sandbox::Sandbox& s) {
                      // The code reported is that of the final reply, 200, and not the 302 on the
                      // way.
                      s.Redirect("/old", "/hello");
                      return WebRequest::Get(Base(s) + "/old");
                    },
                    WebRequestResult::Success, 200, "", "hello"},
        OutcomeCase{"RedirectToAnotherSchemeRefused",
                    [](sandbox::Sandbox& s) {
                      // Only the scheme differs; host and port are the same. The redirect is not
                      // followed, so its own 302 remains as the code.
                      s.Redirect("/old", "https://127.0.0.1:" + std::to_string(s.Port()) + "/hello");
                      return WebRequest::Get(Base(s) + "/old");
                    },
                    WebRequestResult::ConnectionError, 302, "Redirect to another scheme refused", ""},
        OutcomeCase{"RedirectLoopStops",
                    [](sandbox::Sandbox& s) {
                      // The path leads back to itself, so nothing but the client's redirect limit
                      // can end the exchange.
                      s.Redirect("/loop", "/loop");
                      return WebRequest::Get(Base(s) + "/loop");
                    },
                    WebRequestResult::ConnectionError, 302, "Redirect limit reached", ""},
        OutcomeCase{"ReplyOverTheCap",
                    [](sandbox::Sandbox& s) {
                      s.Script("GET", "/hello", ScriptedReply::Respond(Reply::Text(std::string(100, 'x'))));
                      WebRequest request = WebRequest::Get(Base(s) + "/hello");
                      // Has to be in place before sending. The reply of 100 bytes exceeds the 64
                      // allowed and nothing of it is kept, not even the first 64 bytes.
                      request.SetDownloadHandler(std::make_unique<DownloadHandlerBuffer>(64));
                      return request;
                    },
                    WebRequestResult::DataProcessingError, 200, "reply of 100 bytes exceeds the limit of 64 bytes",
                    ""},
        OutcomeCase{"MalformedAddress", [](sandbox::Sandbox&) { return WebRequest::Get("http://[::1"); },
                    WebRequestResult::ConnectionError, 0, "Malformed URL", ""},
        OutcomeCase{"SchemeOtherThanHttp", [](sandbox::Sandbox&) { return WebRequest::Get("file:///etc/passwd"); },
                    WebRequestResult::ConnectionError, 0, "Unsupported protocol", ""}),
    [](const auto& test) { return std::string(test.param.name); });

using WebRequestTest = testing_support::SandboxTest;

TEST_F(WebRequestTest, TimeoutEndsAStalledExchange) {
  server.Script("POST", "/slow", ScriptedReply::Stall(std::chrono::seconds(30), Reply::Json({{"success", true}})));
  WebRequest request = WebRequest::Post(Url("/slow"), WebForm());
  // In seconds. The script holds the reply for 30, so the request can end this early only through
  // its own limit.
  request.timeout = 1;
  request.SendWebRequest();
  ASSERT_TRUE(RunToCompletion(request));
  EXPECT_EQ(request.result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request.error(), "Request timeout");
}

TEST_F(WebRequestTest, ServerThatNeverAnswersEndsAsATimeoutEvenWithoutOne) {
  server.Script("POST", "/slow", ScriptedReply::Stall(std::chrono::seconds(30), Reply::Json({{"success", true}})));
  WebRequest request = WebRequest::Post(Url("/slow"), WebForm());
  // Leaves `timeout` at its default, so the minimum rate is what ends the request: a silent server
  // delivers 0 bytes a second, below the 1024 required.
  request.stallTimeout = 1;
  request.SendWebRequest();
  ASSERT_TRUE(RunToCompletion(request));
  EXPECT_EQ(request.result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request.error(), "Request timeout (less than 1024 bytes a second for 1 second)");
}

// A deterministic player's frames can pass far faster than the real clock: its requests time out by
// its own clock, at the same frame whatever the machine's speed.
TEST_F(WebRequestTest, OnADeterministicPlayerTimeOutsFollowItsClock) {
  // In each row one of the two limits is 0 and the other must end the request; endsAfter is in
  // seconds on the player's clock.
  struct Case {
    const char* name;
    int timeout;
    int stallTimeout;
    double endsAfter;
    std::string error;
  };
  for (const Case& c :
       {Case{"whole exchange", 2, 0, 2.0, "Request timeout"},
        Case{"stall", 0, 3, 3.0, "Request timeout (less than 1024 bytes a second for 3 seconds)"}}) {
    SCOPED_TRACE(c.name);
    // Each row gets a fresh player. The request is declared after it and is therefore destroyed
    // first.
    engine::Player player;
    // Stalls for ten minutes and applies to one request, so it is used up within its row and the
    // next row adds its own.
    server.Script("POST", "/silent", ScriptedReply::Stall(std::chrono::minutes(10)), 1);
    WebRequest request = WebRequest::Post(Url("/silent"), WebForm());
    request.timeout = c.timeout;
    request.stallTimeout = c.stallTimeout;
    // Taken before sending, so that the span covers the whole exchange. The loop below gives up
    // after 10 seconds of engine time, which turns a limit that is never applied into a failed
    // check instead of an endless loop.
    const double sent = engine::Time::realtimeAsDouble();
    request.SendWebRequest();
    while (!request.isDone() && engine::Time::realtimeAsDouble() - sent < 10) player.Frame();
    EXPECT_EQ(request.result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request.error(), c.error);
    // The end is noticed only between frames, so a small tolerance is allowed around the exact
    // limit.
    EXPECT_NEAR(engine::Time::realtimeAsDouble() - sent, c.endsAfter, 0.05);
  }
}

// Answers every connection at once and then sends its body a byte at a time, 50 ms apart: always
// some progress, never a useful amount. Raw sockets, since it must misbehave on purpose.
class TrickleServer {
 public:
  // At 50 ms a byte, 200 bytes take 10 seconds, or about 20 bytes a second against the 1024
  // required.
  static constexpr int kBodyBytes = 200;

  TrickleServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one; getsockname below reads back
    // which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The calls depend on one another, and || stops at the first that fails. `length` is passed by
    // pointer to getsockname, which may change it.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("cannot listen on loopback");
    port_ = ntohs(address.sin_port);
    // Started last, when the listener is ready, because the thread uses it straight away.
    thread_ = std::thread([this] { Serve(); });
  }
  // The flag ends a body being sent and the shutdown wakes a thread still waiting in accept. The
  // listener is closed only after the join, so the thread never works with a closed descriptor.
  ~TrickleServer() {
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/trickle"; }

 private:
  // Serves a single connection and then ends. What the client sent is read once and not examined.
  void Serve() {
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    char request[4096];
    (void)::recv(client, request, sizeof request, 0);
    // Announces all 200 bytes at the start, so the client goes on waiting for the rest after every
    // byte.
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                             std::to_string(kBodyBytes) + "\r\n\r\n";
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // could end the test process. The client is expected to hang up early here.
    bool open = ::send(client, head.data(), head.size(), MSG_NOSIGNAL) > 0;
    for (int sent = 0; open && !stop_ && sent < kBodyBytes; ++sent) {
      // The stop flag is looked at between sleeps, so the destructor waits about 50 ms at the
      // longest for this loop.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      open = ::send(client, "x", 1, MSG_NOSIGNAL) == 1;
    }
    ::close(client);
  }

  int listener_ = -1;
  int port_ = 0;
  // Atomic because the test's thread sets it while the server's thread reads it.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Curl's clock is the real one, so this test takes the one-second stall window it sets; a byte
// every 50 ms for 10 s would pass a guard that only wants some progress.
TEST(WebRequestStall, ATrickleBelowTheMinimumRateEndsTheRequest) {
  TrickleServer server;
  WebRequest request = WebRequest::Get(server.Url());
  request.stallTimeout = 1;
  const auto started = std::chrono::steady_clock::now();
  request.SendWebRequest();
  ASSERT_TRUE(RunToCompletion(request));
  // The full body would take 10 seconds, so finishing in under 5 shows that the request was cut
  // off, with room to spare over the one-second window.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_EQ(request.result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request.error(), "Request timeout (less than 1024 bytes a second for 1 second)");
  // Bytes did arrive, so this also checks that the body was cut short and not completed.
  EXPECT_LT(request.downloadHandler()->text().size(), static_cast<std::size_t>(TrickleServer::kBodyBytes));
}

// Keeps connections alive and answers GETs; the first POST it reads gets its connection closed
// without a reply (a server that crashed on it, or a connection that died in the meantime), later
// ones an answer. Counts the connections it accepted and the posts it read.
class DroppingServer {
 public:
  DroppingServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("cannot listen on loopback");
    port_ = ntohs(address.sin_port);
    // Started in the constructor's body, when all members exist, including the mutex and vectors
    // declared after the thread.
    acceptor_ = std::thread([this] { Accept(); });
  }
  // The order matters. Ending the acceptor first means that no more clients or threads are added;
  // shutting the clients down then wakes threads blocked in recv; only after that can they be
  // joined.
  ~DroppingServer() {
    ::shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (int client : clients_) ::shutdown(client, SHUT_RDWR);
    }
    for (std::thread& connection : connections_) connection.join();
    ::close(listener_);
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Counts connections ever accepted, open or not, so an unchanged number means that a request
  // reused a kept one.
  int connections() const { return connections_accepted_; }
  int posts() const { return posts_; }

 private:
  void Accept() {
    for (;;) {
      const int client = ::accept(listener_, nullptr, nullptr);
      // accept fails once the destructor shuts the listener down, and that is how this thread
      // ends.
      if (client < 0) return;
      // Counted before the connection is served, so a client that has its reply is already
      // included.
      ++connections_accepted_;
      // Covers both additions, so the list of clients is never read while it grows.
      std::lock_guard<std::mutex> lock(mutex_);
      clients_.push_back(client);
      // One thread per connection, so an idle connection that is kept open does not hold up a new
      // one.
      connections_.emplace_back([this, client] { Serve(client); });
    }
  }
  // Gathers bytes in `pending` until a whole request is there, answers it, and loops for the next
  // on the same connection. A read may bring part of a request or more than one; whatever follows
  // the first stays in `pending`.
  void Serve(int client) {
    std::string pending;
    char buffer[4096];
    for (;;) {
      const std::size_t headEnd = pending.find("\r\n\r\n");
      if (headEnd == std::string::npos) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(got));
        continue;
      }
      const std::string head = pending.substr(0, headEnd);
      std::size_t bodyLength = 0;
      // Skips the 16 characters of "Content-Length: "; stoul then stops at the first character
      // that is not a digit. A request without the header, such as a GET, counts as having no
      // body.
      if (const std::size_t at = head.find("Content-Length: "); at != std::string::npos)
        bodyLength = std::stoul(head.substr(at + 16));
      // The 4 is the blank line's "\r\n\r\n". A body of "action=attack" has 13 bytes, so the
      // request is complete at headEnd + 17.
      if (pending.size() < headEnd + 4 + bodyLength) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        // Zero means that the client closed the connection and a negative value is an error; both
        // end this thread's loop.
        if (got <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(got));
        continue;
      }
      pending.erase(0, headEnd + 4 + bodyLength);
      // The method is tested first, so GETs leave the counter alone. The increment happens once
      // the post has been read in full, and just the first one gives 1.
      if (head.rfind("POST ", 0) == 0 && ++posts_ == 1) break;  // closed without a word
      // The stated length lets the client see where the reply ends without a close, which is what
      // allows it to keep the connection.
      const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok";
      if (::send(client, reply.data(), reply.size(), MSG_NOSIGNAL) <= 0) break;
    }
    ::shutdown(client, SHUT_RDWR);
  }

  int listener_ = -1;
  int port_ = 0;
  // Both counters are atomic because server threads raise them while the test reads them.
  std::atomic<int> connections_accepted_{0};
  std::atomic<int> posts_{0};
  std::thread acceptor_;
  // Guards clients_ and connections_ while the acceptor may still add to them.
  std::mutex mutex_;
  std::vector<int> clients_;
  std::vector<std::thread> connections_;
};

TEST(WebRequestReuse, APostIsNeverSentTwiceWhileGetsKeepTheirConnection) {
  DroppingServer server;
  for (const char* path : {"/first", "/second"}) {
    WebRequest get = WebRequest::Get(server.Url(path));
    get.SendWebRequest();
    ASSERT_TRUE(RunToCompletion(get));
    EXPECT_EQ(get.result(), WebRequestResult::Success) << get.error();
  }
  // Two requests over one connection: the second GET reused the first one's. The post below
  // therefore has a kept connection to go out on.
  EXPECT_EQ(server.connections(), 1);

  WebForm form;
  form.AddField("action", "attack");
  WebRequest post = WebRequest::Post(server.Url("/act"), form);
  post.SendWebRequest();
  ASSERT_TRUE(RunToCompletion(post));
  EXPECT_EQ(post.result(), WebRequestResult::ConnectionError);
  // HTTP clients may resend by themselves when a kept connection closes without a reply. A resend
  // would be answered here, giving 2 posts and a success, and a server could have carried out the
  // action twice.
  EXPECT_EQ(server.posts(), 1);

  // The next post is sent (once) and answered; a GET after it still finds a kept connection.
  WebRequest again = WebRequest::Post(server.Url("/act"), form);
  again.SendWebRequest();
  ASSERT_TRUE(RunToCompletion(again));
  EXPECT_EQ(again.result(), WebRequestResult::Success) << again.error();
  EXPECT_EQ(server.posts(), 2);
  // Read at this point because the number so far does not matter, only that the next GET does not
  // raise it.
  const int connections = server.connections();
  WebRequest get = WebRequest::Get(server.Url("/third"));
  get.SendWebRequest();
  ASSERT_TRUE(RunToCompletion(get));
  EXPECT_EQ(get.result(), WebRequestResult::Success) << get.error();
  EXPECT_EQ(server.connections(), connections);
}

TEST_F(WebRequestTest, HeadersTravelBothWays) {
  server.Route("GET", "/echo", [](const sandbox::Request& r, sandbox::Documents&) {
    Reply reply = Reply::Text("ok");
    // Sends the client's header back in the reply, so one exchange covers both directions.
    reply.headers.emplace_back("X-Echo", r.Header("X-Client"));
    return reply;
  });
  WebRequest request = WebRequest::Get(Url("/echo"));
  request.SetRequestHeader("X-Client", "first");
  request.SetRequestHeader("x-client", "second");  // replaces, whatever the letter case
  request.SendWebRequest();
  ASSERT_TRUE(RunToCompletion(request));
  // Names are matched whatever their letter case, and an absent header gives an empty string
  // instead of an error.
  EXPECT_EQ(request.GetResponseHeader("x-echo"), "second");
  EXPECT_EQ(request.GetResponseHeader("content-type"), "text/plain");
  EXPECT_EQ(request.GetResponseHeader("X-Absent"), "");
}

TEST_F(WebRequestTest, HeadersOfARedirectAreNotTheReplysHeaders) {
  server.Route("GET", "/hello", Hello);
  server.Redirect("/old", "/hello");
  WebRequest request = WebRequest::Get(Url("/old"));
  request.SendWebRequest();
  ASSERT_TRUE(RunToCompletion(request));
  // Only the 302 carried a Location, so an empty answer shows that its headers were dropped when
  // the next reply began. The 5 below is the length of "hello".
  EXPECT_EQ(request.GetResponseHeader("Location"), "");
  EXPECT_EQ(request.GetResponseHeader("Content-Length"), "5");
}

TEST_F(WebRequestTest, MisuseThrows) {
  server.Route("GET", "/hello", Hello);
  WebRequest request = WebRequest::Get(Url("/hello"));
  // A line break in the value would start another header line. Bad values throw at once and leave
  // the request usable: it is sent below and succeeds.
  EXPECT_THROW(request.SetRequestHeader("X-Bad", "a\r\nInjected: 1"), std::invalid_argument);
  EXPECT_THROW(request.SetRequestHeader("Bad Name", "a"), std::invalid_argument);
  request.SendWebRequest();
  // Calls that come too late are logic errors, as opposed to the invalid arguments above.
  EXPECT_THROW(request.SendWebRequest(), std::logic_error);
  EXPECT_THROW(request.SetRequestHeader("X-Late", "a"), std::logic_error);
  ASSERT_TRUE(RunToCompletion(request));
  WebRequest moved = std::move(request);
  // A moved-from request throws when asked instead of giving a stale answer; the outcome has gone
  // along to `moved`.
  EXPECT_THROW((void)request.isDone(), std::logic_error);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(moved.result(), WebRequestResult::Success);
}

TEST_F(WebRequestTest, DisposeMidTransferAbortsAndReleases) {
  // Sends 1000 of 200000 bytes and then pauses, so the request is certain to be in mid-body when
  // it is disposed of.
  server.Script("GET", "/big", ScriptedReply::PauseBodyAfter(1000, Reply::Text(std::string(200000, 'b'))));
  WebRequest request = WebRequest::Get(Url("/big"));
  const engine::WebRequestAsyncOperation operation = request.SendWebRequest();
  ASSERT_TRUE(PollUntil([&] { return request.downloadedBytes() >= 1000; }));
  EXPECT_FALSE(operation.isDone());
  EXPECT_EQ(engine::WebRequest::InFlightCount(), 1u);

  request.Dispose();
  // True straight after Dispose with no poll in between: the operation completes inside the call
  // and reports an abort.
  EXPECT_TRUE(request.isDone());
  EXPECT_TRUE(operation.isDone());
  EXPECT_EQ(request.result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request.error(), "Request aborted");
  EXPECT_EQ(engine::WebRequest::InFlightCount(), 0u);
  engine::WebRequest::PollAll();  // nothing left to touch the released transfer
  request.Dispose();              // twice is harmless
}

TEST_F(WebRequestTest, DestroyingARequestInFlightCompletesItsOperation) {
  server.Script("GET", "/hello", ScriptedReply::Stall(std::chrono::seconds(30)));
  server.Route("GET", "/hello", Hello);
  // Declared outside the block so that it outlives the request and can still be asked afterwards.
  engine::WebRequestAsyncOperation operation;
  {
    WebRequest request = WebRequest::Get(Url("/hello"));
    operation = request.SendWebRequest();
    // One poll gives the transfer a chance to start before the request is destroyed.
    engine::WebRequest::PollAll();
    EXPECT_FALSE(operation.isDone());
  }
  EXPECT_TRUE(operation.isDone());
  EXPECT_EQ(engine::WebRequest::InFlightCount(), 0u);
}

// More than run at once: those that wait their turn still go out with their own body and headers.
TEST_F(WebRequestTest, ManyRequestsInFlightAllComplete) {
  server.Route("POST", "/count", [](const sandbox::Request& r, sandbox::Documents&) {
    // Joins a value from the body with one from the header: request 7 must get "7/7", and a mix-up
    // between requests would show in either half.
    return Reply::Text(*r.Field("n") + "/" + r.Header("X-N"));
  });
  std::vector<WebRequest> requests;
  for (int i = 0; i < 100; ++i) {
    WebForm form;
    form.AddField("n", i);
    // The vector is not reserved, so it moves requests already in flight as it grows; a move must
    // leave a running transfer intact.
    requests.push_back(WebRequest::Post(Url("/count"), form));
    requests.back().SetRequestHeader("X-N", std::to_string(i));
    requests.back().SendWebRequest();
  }
  ASSERT_TRUE(PollUntil([] { return engine::WebRequest::InFlightCount() == 0; }));
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(requests[i].result(), WebRequestResult::Success) << i << ": " << requests[i].error();
    EXPECT_EQ(requests[i].downloadHandler()->text(), std::to_string(i) + "/" + std::to_string(i));
  }
}

// Past the transfers that run at once the rest wait their turn; one aborted or destroyed while
// waiting never reaches the server, and the others still complete.
TEST_F(WebRequestTest, RequestsWaitingTheirTurnCanBeAbortedOrDropped) {
  server.Route("POST", "/count",
               [](const sandbox::Request& r, sandbox::Documents&) { return Reply::Text(*r.Field("n")); });
  constexpr int kRequests = 300;
  std::vector<WebRequest> requests;
  for (int i = 0; i < kRequests; ++i) {
    WebForm form;
    form.AddField("n", i);
    requests.push_back(WebRequest::Post(Url("/count"), form));
    requests.back().SendWebRequest();
  }
  // Requests waiting their turn count as in flight too, so all 300 are included.
  EXPECT_EQ(WebRequest::InFlightCount(), static_cast<std::size_t>(kRequests));
  // Aborts number 298, and the next line destroys number 299. Both leave the count at once, and
  // back() is then the aborted one.
  requests[kRequests - 2].Abort();
  requests.pop_back();  // destroyed while waiting
  EXPECT_EQ(WebRequest::InFlightCount(), static_cast<std::size_t>(kRequests - 2));
  EXPECT_EQ(requests.back().error(), "Request aborted");
  ASSERT_TRUE(PollUntil([] { return engine::WebRequest::InFlightCount() == 0; }));
  for (int i = 0; i < kRequests - 2; ++i) {
    ASSERT_EQ(requests[i].result(), WebRequestResult::Success) << i << ": " << requests[i].error();
    EXPECT_EQ(requests[i].downloadHandler()->text(), std::to_string(i));
  }
  // The server must have seen exactly 298 posts: the two dropped ones never went out, and none of
  // the others was sent twice.
  EXPECT_EQ(server.RequestsTo("/count").size(), static_cast<std::size_t>(kRequests - 2));
}

TEST_F(WebRequestTest, ProgressOfAFormPost) {
  server.Route("POST", "/upload", [](const sandbox::Request&, sandbox::Documents&) { return Reply::Text("ok"); });
  WebForm form;
  form.AddField("data", std::string(300000, 'u'));
  WebRequest request = WebRequest::Post(Url("/upload"), form);
  EXPECT_EQ(request.uploadProgress(), 0.0f);
  // Before sending, the download reports -1, which tells "not begun" from a real progress of 0.
  EXPECT_EQ(request.downloadProgress(), -1.0f);
  request.SendWebRequest();
  ASSERT_TRUE(RunToCompletion(request));
  EXPECT_EQ(request.uploadProgress(), 1.0f);
  // The body is "data=" and the value: 5 + 300000 bytes, as "u" needs no escaping.
  EXPECT_EQ(request.uploadedBytes(), 300005u);
  EXPECT_EQ(request.downloadProgress(), 1.0f);
}

}  // namespace
