#include "sandbox/Sandbox.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/platform/Debug.h"
#include "engine/platform/TextTools.h"
#include "sandbox/FormDecoding.h"
#include "sandbox/Sockets.h"

namespace sandbox {
namespace {

// Enough workers for the client's connections per host plus stalled requests in tests.
constexpr std::size_t kWorkerThreads = 24;
constexpr std::size_t kMaxBodyBytes = 64u << 20;
constexpr std::uintmax_t kMaxFixtureBytes = 16u << 20;

using RouteKey = std::pair<std::string, std::string>;

struct PendingScript {
  ScriptedReply script;
  int remaining;  // Sandbox::kAlways for no end
};

}  // namespace

const std::string* Request::Field(std::string_view name) const {
  for (const auto& [key, value] : form) {
    if (key == name) return &value;
  }
  for (const auto& section : sections) {
    if (section.name == name && section.fileName.empty()) return &section.data;
  }
  return nullptr;
}

const Section* Request::SectionNamed(std::string_view name) const {
  for (const auto& section : sections) {
    if (section.name == name) return &section;
  }
  return nullptr;
}

std::string Request::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (engine::EqualsIgnoreAsciiCase(key, name)) return value;
  }
  return {};
}

Reply Reply::Json(const nlohmann::json& value, int status) {
  return Reply{status, value.dump(), "application/json", {}};
}

Reply Reply::Text(std::string body, std::string contentType, int status) {
  return Reply{status, std::move(body), std::move(contentType), {}};
}

Reply Reply::Status(int status, std::string body) { return Reply{status, std::move(body), "text/plain", {}}; }

ScriptedReply ScriptedReply::Respond(Reply reply) {
  ScriptedReply script;
  script.reply = std::move(reply);
  return script;
}

ScriptedReply ScriptedReply::Stall(std::chrono::milliseconds delay, std::optional<Reply> reply) {
  ScriptedReply script;
  script.reply = std::move(reply);
  script.delay = delay;
  return script;
}

ScriptedReply ScriptedReply::DropConnection() {
  ScriptedReply script;
  script.action = Action::Drop;
  return script;
}

ScriptedReply ScriptedReply::TruncateBody(std::optional<Reply> reply) {
  ScriptedReply script;
  script.reply = std::move(reply);
  script.action = Action::Truncate;
  return script;
}

ScriptedReply ScriptedReply::PauseBodyAfter(std::size_t bytes, std::optional<Reply> reply) {
  ScriptedReply script;
  script.reply = std::move(reply);
  script.pauseAfterBytes = bytes;
  return script;
}

struct Sandbox::Impl {
  mutable std::mutex mutex;
  // Wakes stalls and paused bodies on release and on stop.
  std::condition_variable wake;
  bool stopping = false;
  std::uint64_t releases = 0;

  std::map<RouteKey, Handler> routes;
  std::map<RouteKey, std::deque<PendingScript>> scripts;
  std::vector<Request> requests;
  Documents documents;
  std::vector<std::string> errors;

  std::unique_ptr<httplib::Server> server;
  std::thread listener;
  std::atomic<bool> listenerEnded{false};
  int port = 0;
  bool tls = false;

  void AddError(std::string text) {
    std::fprintf(stderr, "sandbox: %s\n", text.c_str());
    std::lock_guard lock(mutex);
    errors.push_back(std::move(text));
  }

  std::optional<ScriptedReply> TakeScript(const RouteKey& key) {
    auto found = scripts.find(key);
    if (found == scripts.end()) return std::nullopt;
    auto& queue = found->second;
    while (!queue.empty() && queue.front().remaining == 0) queue.pop_front();
    if (queue.empty()) return std::nullopt;
    PendingScript& next = queue.front();
    if (next.remaining > 0) --next.remaining;
    return next.script;
  }

  static Request Describe(const httplib::Request& raw) {
    Request request;
    request.method = raw.method;
    request.remoteAddress = raw.remote_addr;
    request.path = raw.path;
    const auto question = raw.target.find('?');
    if (question != std::string::npos) {
      if (auto query = DecodeForm(std::string_view(raw.target).substr(question + 1))) {
        request.query = std::move(*query);
      }
    }
    for (const auto& [name, value] : raw.headers) request.headers.emplace_back(name, value);
    return request;
  }

  static void ReadBody(const httplib::Request& raw, const httplib::ContentReader& reader, Request& request) {
    if (raw.is_multipart_form_data()) {
      const bool read = reader(
          [&](const httplib::MultipartFormData& part) {
            request.sections.push_back({part.name, part.filename, part.content_type, {}});
            return true;
          },
          [&](const char* data, std::size_t length) {
            if (!request.sections.empty()) request.sections.back().data.append(data, length);
            return true;
          });
      request.malformedBody = !read;
      return;
    }
    reader([&](const char* data, std::size_t length) {
      request.body.append(data, length);
      return true;
    });
    const std::string type = raw.get_header_value("Content-Type");
    if (type.rfind("application/x-www-form-urlencoded", 0) == 0) {
      if (auto form = DecodeForm(request.body)) {
        request.form = std::move(*form);
      } else {
        request.malformedBody = true;
      }
    }
  }

  // Waits until `until` or the server stops; false when it stopped.
  bool StallUntil(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(mutex);
    wake.wait_until(lock, until, [&] { return stopping; });
    return !stopping;
  }

  void Serve(const httplib::Request& raw, httplib::Response& response, Request request) {
    const RouteKey key{request.method, request.path};
    std::optional<ScriptedReply> script;
    {
      std::lock_guard lock(mutex);
      requests.push_back(request);
      script = TakeScript(key);
    }
    if (script && script->delay.count() > 0) {
      if (!StallUntil(std::chrono::steady_clock::now() + script->delay)) {
        response.status = 503;
        return;
      }
    }
    if (script && script->action == ScriptedReply::Action::Drop) {
      if (!sandbox::DropConnection(raw.local_addr, raw.local_port, raw.remote_addr, raw.remote_port)) {
        AddError("cannot find the connection to drop for " + request.path);
      }
      response.status = 500;
      return;
    }

    Reply reply;
    if (request.malformedBody && !(script && script->reply)) {
      reply = Reply::Status(400, "malformed body");
    } else if (script && script->reply) {
      reply = *script->reply;
    } else {
      std::unique_lock lock(mutex);
      auto route = routes.find(key);
      if (route == routes.end()) {
        reply = Reply::Json({{"success", false}, {"message", "no such endpoint"}}, 404);
      } else {
        try {
          reply = route->second(request, documents);
        } catch (const std::exception& error) {
          lock.unlock();
          AddError("handler of " + request.method + " " + request.path + " failed: " + error.what());
          reply = Reply::Json({{"success", false}, {"message", "server error"}}, 500);
        }
      }
    }
    Write(response, std::move(reply), script);
  }

  void Write(httplib::Response& response, Reply reply, const std::optional<ScriptedReply>& script) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    const bool truncate = script && script->action == ScriptedReply::Action::Truncate;
    const bool pause = script && script->pauseAfterBytes.has_value();
    if (!truncate && !pause) {
      response.set_content(reply.body, reply.contentType);
      return;
    }
    auto body = std::make_shared<const std::string>(std::move(reply.body));
    const std::size_t sendLimit = truncate ? body->size() / 2 : body->size();
    const std::size_t pauseAt = pause ? *script->pauseAfterBytes : std::string::npos;
    std::uint64_t releasesSeen = 0;
    {
      std::lock_guard lock(mutex);
      releasesSeen = releases;
    }
    response.set_content_provider(body->size(), reply.contentType,
                                  [this, body, sendLimit, pauseAt,
                                   releasesSeen](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                    // Returning false closes the connection with the body unfinished.
                                    if (offset >= sendLimit) return false;
                                    if (offset == pauseAt) {
                                      std::unique_lock lock(mutex);
                                      wake.wait(lock, [&] { return stopping || releases != releasesSeen; });
                                      if (stopping) return false;
                                    }
                                    std::size_t end = std::min(offset + length, sendLimit);
                                    if (offset < pauseAt) end = std::min(end, pauseAt);
                                    return sink.write(body->data() + offset, end - offset);
                                  });
  }
};

Sandbox::Sandbox() : impl_(std::make_unique<Impl>()) {}

Sandbox::~Sandbox() { Stop(); }

bool Sandbox::Start(int port) {
  if (IsRunning()) return true;
  impl_->server = std::make_unique<httplib::Server>();
  impl_->tls = false;
  return Listen(port);
}

bool Sandbox::StartTls(const std::filesystem::path& certificate, const std::filesystem::path& privateKey,
                       int port) {
  if (IsRunning()) return true;
  auto server = std::make_unique<httplib::SSLServer>(certificate.c_str(), privateKey.c_str());
  if (!server->is_valid()) {
    impl_->AddError("cannot use the certificate " + certificate.string() + " and key " + privateKey.string());
    return false;
  }
  impl_->server = std::move(server);
  impl_->tls = true;
  return Listen(port);
}

bool Sandbox::Listen(int port) {
  httplib::Server* server = impl_->server.get();
  server->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
  server->set_keep_alive_max_count(1000);
  // Replies go out as headers and body in separate writes; Nagle would hold the body back.
  server->set_tcp_nodelay(true);
  server->set_payload_max_length(kMaxBodyBytes);
  Impl* impl = impl_.get();
  auto plain = [impl](const httplib::Request& raw, httplib::Response& response) {
    impl->Serve(raw, response, Impl::Describe(raw));
  };
  auto withBody = [impl](const httplib::Request& raw, httplib::Response& response,
                         const httplib::ContentReader& reader) {
    Request request = Impl::Describe(raw);
    Impl::ReadBody(raw, reader, request);
    impl->Serve(raw, response, std::move(request));
  };
  const std::string any = ".*";
  server->Get(any, plain);
  server->Options(any, plain);
  server->Post(any, withBody);
  server->Put(any, withBody);
  server->Patch(any, withBody);
  server->Delete(any, withBody);

  const int bound = port == 0 ? server->bind_to_any_port("127.0.0.1")
                              : (server->bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    impl_->server.reset();
    impl_->AddError("cannot listen on 127.0.0.1:" + std::to_string(port));
    return false;
  }
  // NOTE: the library listens with a queue of 5; a client opening its connections at once would
  // overflow it and wait a second for the dropped ones to be retried.
  if (!WidenListenQueue(bound))
    impl_->AddError("cannot lengthen the listen queue of port " + std::to_string(bound));
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = false;
  }
  impl_->port = bound;
  impl_->listenerEnded = false;
  impl_->listener = std::thread([impl] {
    impl->server->listen_after_bind();
    impl->listenerEnded = true;
  });
  // NOTE: stop() before the accept loop runs would be lost and the listener would never end.
  while (!impl_->server->is_running() && !impl_->listenerEnded) std::this_thread::yield();
  if (impl_->listenerEnded) {
    impl_->listener.join();
    impl_->server.reset();
    impl_->AddError("the listener on port " + std::to_string(bound) + " ended at once");
    return false;
  }
  return true;
}

void Sandbox::Stop() {
  if (!impl_->server) return;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->wake.notify_all();
  impl_->server->stop();
  // NOTE: the server library lets an idle keep-alive connection hold its worker for the whole
  // keep-alive time, so stopping would take seconds; ending the connections frees them at once.
  DropConnectionsOn(impl_->port);
  if (impl_->listener.joinable()) impl_->listener.join();
  impl_->server.reset();
  impl_->port = 0;
}

bool Sandbox::IsRunning() const { return impl_->server != nullptr && impl_->server->is_running(); }

int Sandbox::Port() const { return impl_->port; }

std::string Sandbox::BaseUrl() const {
  return (impl_->tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(impl_->port);
}

void Sandbox::Route(std::string method, std::string path, Handler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->routes[{std::move(method), std::move(path)}] = std::move(handler);
}

void Sandbox::ServeBytes(std::string path, std::string bytes, std::string contentType) {
  Route("GET", std::move(path),
        [bytes = std::move(bytes), contentType = std::move(contentType)](const Request&, Documents&) {
          return Reply::Text(bytes, contentType);
        });
}

void Sandbox::Redirect(std::string path, std::string location, int status) {
  auto handler = [location = std::move(location), status](const Request&, Documents&) {
    Reply reply = Reply::Status(status);
    reply.headers.emplace_back("Location", location);
    return reply;
  };
  Route("GET", path, handler);
  Route("POST", std::move(path), handler);
}

void Sandbox::Script(std::string method, std::string path, ScriptedReply script, int times) {
  if (times == 0) return;
  std::lock_guard lock(impl_->mutex);
  impl_->scripts[{std::move(method), std::move(path)}].push_back({std::move(script), times});
}

void Sandbox::ClearScripts() {
  std::lock_guard lock(impl_->mutex);
  impl_->scripts.clear();
}

void Sandbox::ReleasePaused() {
  {
    std::lock_guard lock(impl_->mutex);
    ++impl_->releases;
  }
  impl_->wake.notify_all();
}

std::vector<Request> Sandbox::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

std::vector<Request> Sandbox::RequestsTo(std::string_view path) const {
  std::lock_guard lock(impl_->mutex);
  std::vector<Request> matching;
  for (const auto& request : impl_->requests) {
    if (request.path == path) matching.push_back(request);
  }
  return matching;
}

std::size_t Sandbox::RequestCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests.size();
}

void Sandbox::ClearRequests() {
  std::lock_guard lock(impl_->mutex);
  impl_->requests.clear();
}

bool Sandbox::LoadFixtures(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (error) {
    engine::Debug::LogError("sandbox: cannot read the fixture folder " + folder.string() + ": " + error.message());
    return false;
  }
  std::sort(files.begin(), files.end());
  bool all = true;
  for (const auto& file : files) {
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > kMaxFixtureBytes) {
      engine::Debug::LogError("sandbox: fixture " + file.string() + " is unreadable or too large");
      all = false;
      continue;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json value = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (!in || value.is_discarded()) {
      engine::Debug::LogError("sandbox: fixture " + file.string() + " is not valid JSON");
      all = false;
      continue;
    }
    SetDocument(file.stem().string(), std::move(value));
  }
  return all;
}

void Sandbox::SetDocument(std::string name, nlohmann::json value) {
  std::lock_guard lock(impl_->mutex);
  impl_->documents[std::move(name)] = std::move(value);
}

std::optional<nlohmann::json> Sandbox::Document(std::string_view name) const {
  std::lock_guard lock(impl_->mutex);
  auto found = impl_->documents.find(name);
  if (found == impl_->documents.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> Sandbox::Errors() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->errors;
}

}  // namespace sandbox
