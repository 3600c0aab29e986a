#pragma once
// The loopback game server: a small real HTTP server on 127.0.0.1 for tests and for the player's
// default run. Subsystems register their endpoints; in-memory documents come from JSON fixture
// files; tests script the reply of an endpoint (a fixed reply, a stall, a dropped connection, a
// truncated or paused body) and read back every request it received.
//
// It serves on its own threads. Every public member is safe to call from any thread; handlers run
// one at a time under the server's lock, so they may read and change the documents they are given
// freely, and must not call the Sandbox's own members.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace sandbox {

using Fields = std::vector<std::pair<std::string, std::string>>;

// One section of a multipart body, as received.
struct Section {
  std::string name;
  std::string fileName;
  std::string contentType;
  std::string data;
};

// A request as the server saw it.
struct Request {
  std::string method;
  std::string path;
  Fields query;                   // in order
  Fields headers;                 // names as sent
  std::string remoteAddress;      // the peer's IP address
  std::string body;               // raw body; empty for multipart bodies, which arrive as sections
  Fields form;                    // URL-encoded form fields in order
  std::vector<Section> sections;  // multipart sections in order
  // The body claimed to be a form but could not be decoded.
  bool malformedBody = false;

  // The first form field or multipart text section of that name, or none.
  const std::string* Field(std::string_view name) const;
  const Section* SectionNamed(std::string_view name) const;
  // A header by name (any letter case); empty when absent.
  std::string Header(std::string_view name) const;
};

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  Fields headers;

  static Reply Json(const nlohmann::json& value, int status = 200);
  static Reply Text(std::string body, std::string contentType = "text/plain", int status = 200);
  static Reply Status(int status, std::string body = {});
};

using Documents = std::map<std::string, nlohmann::json, std::less<>>;
using Handler = std::function<Reply(const Request& request, Documents& documents)>;

// How the next calls of an endpoint are answered instead of (or on top of) its handler.
struct ScriptedReply {
  enum class Action {
    Respond,   // send the reply
    Drop,      // close the connection without any reply
    Truncate,  // announce the whole body's length, send half of it, close
  };
  // Replaces the handler's reply; none: the handler (or 404) answers.
  std::optional<Reply> reply;
  // Stall this long before answering; ends early when the server stops.
  std::chrono::milliseconds delay{0};
  Action action = Action::Respond;
  // Send this many body bytes, then hold the rest back until ReleasePaused (or Stop).
  std::optional<std::size_t> pauseAfterBytes;

  // Answers with this reply instead of the handler's.
  static ScriptedReply Respond(Reply reply);
  // Waits, then answers with the reply, or the handler's when none is given.
  static ScriptedReply Stall(std::chrono::milliseconds delay, std::optional<Reply> reply = {});
  static ScriptedReply DropConnection();
  static ScriptedReply TruncateBody(std::optional<Reply> reply = {});
  static ScriptedReply PauseBodyAfter(std::size_t bytes, std::optional<Reply> reply = {});
};

class Sandbox {
 public:
  static constexpr int kAlways = -1;

  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // Listens on 127.0.0.1; port 0 picks a free one. False (and an error in Errors) when it cannot.
  bool Start(int port = 0);
  // The same over TLS with a PEM certificate and key (BaseUrl is then https://).
  bool StartTls(const std::filesystem::path& certificate, const std::filesystem::path& privateKey, int port = 0);
  // Ends stalls and paused bodies, closes every connection and waits for the server threads.
  void Stop();
  bool IsRunning() const;
  int Port() const;
  // "http://127.0.0.1:PORT" (https for TLS)
  std::string BaseUrl() const;

  // Exact method and path (no query); a later registration replaces an earlier one.
  void Route(std::string method, std::string path, Handler handler);
  // A GET that returns these bytes with their Content-Length.
  void ServeBytes(std::string path, std::string bytes, std::string contentType);
  // GET and POST of `path` answer with a redirect to `location`.
  void Redirect(std::string path, std::string location, int status = 302);

  // The next `times` calls (or all, kAlways) of method and path follow the script. Scripts queue:
  // a new one applies after the earlier ones are used up.
  void Script(std::string method, std::string path, ScriptedReply script, int times = kAlways);
  void ClearScripts();
  // Lets every paused body go on.
  void ReleasePaused();

  std::vector<Request> Requests() const;
  std::vector<Request> RequestsTo(std::string_view path) const;
  std::size_t RequestCount() const;
  void ClearRequests();

  // Loads every *.json file of the folder as a document named by its file name without ".json".
  // A file that cannot be read or parsed is skipped with a logged error; returns whether all loaded.
  bool LoadFixtures(const std::filesystem::path& folder);
  void SetDocument(std::string name, nlohmann::json value);
  std::optional<nlohmann::json> Document(std::string_view name) const;

  // Faults seen on the server side (a handler that threw, a malformed fixture), oldest first.
  std::vector<std::string> Errors() const;

 private:
  struct Impl;
  bool Listen(int port);
  std::unique_ptr<Impl> impl_;
};

}  // namespace sandbox
