#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <stdexcept>

#include "engine/platform/TextTools.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

// Browsers keep about six connections per host; more only queues work on the server side.
constexpr long kMaxHostConnections = 8;
constexpr int kMaxRedirectLimit = 32;

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

// Header lines come with their line end: blanks go at the front, blanks and the line end at the back.
std::string_view TrimHeaderLine(std::string_view text) { return TrimEnd(TrimStart(text, " \t"), " \t\r\n"); }

// Methods a server may receive twice with the effect of once.
bool IsIdempotent(std::string_view method) {
  for (std::string_view safe : {"GET", "HEAD", "PUT", "DELETE", "OPTIONS", "TRACE"})
    if (method == safe) return true;
  return false;
}

bool IsHeaderNameCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (std::isalnum(u)) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

const char* ReasonPhrase(long code) {
  switch (code) {
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 413:
      return "Payload Too Large";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return "";
  }
}

}  // namespace

const char* ToString(WebRequestResult result) {
  switch (result) {
    case WebRequestResult::InProgress:
      return "InProgress";
    case WebRequestResult::Success:
      return "Success";
    case WebRequestResult::ConnectionError:
      return "ConnectionError";
    case WebRequestResult::ProtocolError:
      return "ProtocolError";
    case WebRequestResult::DataProcessingError:
      return "DataProcessingError";
  }
  return "?";
}

namespace detail {

// Everything a request owns. It lives behind a shared pointer so the libcurl handle's back pointer
// and the async operation stay valid while the request object itself is moved.
struct WebRequestState {
  std::string url;
  std::string method;
  std::optional<std::string> body;
  std::string bodyContentType;
  std::vector<std::pair<std::string, std::string>> requestHeaders;
  std::unique_ptr<DownloadHandler> handler;
  std::size_t bodySize = 0;
  int redirects = 0;  // the redirect limit it was sent with
  bool followsRedirects = false;
  // The time limits the transfer was sent with, to name the one that ended it.
  long timeoutMs = 0;
  long stallSeconds = 0;
  long stallRate = 0;
  std::chrono::steady_clock::time_point sentAt;
  // On a deterministic player, the time-outs are also kept on its clock: when it was sent, and the
  // start of the stall window with the bytes moved by then. Negative: not kept.
  double sentOnClock = -1;
  // Wall time deterministic frames have spent waiting for this transfer.
  double awaitedSeconds = 0;
  double windowStart = 0;
  std::uint64_t windowBytes = 0;

  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  bool sent = false;
  bool inFlight = false;
  bool admitted = false;  // in the multi handle (else waiting for room)
  bool done = false;
  WebRequestResult result = WebRequestResult::InProgress;
  std::string error;
  long responseCode = 0;

  std::string statusLine;
  std::vector<std::pair<std::string, std::string>> responseHeaders;
  bool headerBlockEnded = false;
  bool begun = false;
  std::int64_t contentLength = -1;
  std::uint64_t downloaded = 0;
  std::uint64_t uploaded = 0;
  // Set when the handler stopped the transfer; the reason becomes the error text.
  std::optional<std::string> refusal;

  // Makes the libcurl handle and sets it up as the request was sent; false when libcurl cannot.
  bool MakeTransfer() {
    easy = curl_easy_init();
    if (easy == nullptr) return false;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);

    followsRedirects = redirects > 0;
    if (followsRedirects) {
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(redirects));
      // A redirect may not leave the scheme it came from: no downgrade from https, no surprise upgrade.
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, StartsWithIgnoreCase(url, "https:") ? "https" : "http");
    }
    if (timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    if (stallSeconds > 0) {
      curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, stallRate);
      curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stallSeconds);
    }

    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequestState::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequestState::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);

    // libcurl sends a request again, once, when a reused connection dies before any reply: a battle
    // action or a transfer would reach the server twice. Such requests never take a kept-alive
    // connection (so there is nothing to retry); the one they open stays for the requests after.
    if (!IsIdempotent(method)) curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);

    if (method == "GET") {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
      if (method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
      } else {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
      }
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body->data());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }

    bool hasContentType = false;
    for (const auto& [name, value] : requestHeaders) {
      hasContentType = hasContentType || EqualsIgnoreAsciiCase(name, "Content-Type");
      // "Name;" is libcurl's way to send a header with an empty value.
      const std::string line = value.empty() ? name + ";" : name + ": " + value;
      headerList = curl_slist_append(headerList, line.c_str());
    }
    if (!hasContentType && !bodyContentType.empty())
      headerList = curl_slist_append(headerList, ("Content-Type: " + bodyContentType).c_str());
    // NOTE: without this libcurl holds bodies over 1 KiB back for a second waiting for "100 Continue".
    headerList = curl_slist_append(headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
    return true;
  }

  ~WebRequestState() { ReleaseTransfer(); }

  DownloadHandler::Refusal HandlerPrepare() { return handler ? handler->Prepare() : std::nullopt; }
  DownloadHandler::Refusal HandlerBegin() {
    begun = true;
    return handler ? handler->Begin(contentLength) : std::nullopt;
  }
  DownloadHandler::Refusal HandlerReceive(std::span<const std::uint8_t> bytes) {
    return handler ? handler->Receive(bytes) : std::nullopt;
  }
  DownloadHandler::Refusal HandlerComplete(bool usable) {
    return handler ? handler->Complete(usable) : std::nullopt;
  }

  void End(WebRequestResult kind, std::string text) {
    result = kind;
    error = std::move(text);
    done = true;
    inFlight = false;
  }

  // A failed exchange: the handler throws away what it made.
  void Fail(WebRequestResult kind, std::string text) {
    HandlerComplete(false);
    End(kind, std::move(text));
  }

  void ReleaseTransfer() {
    if (easy != nullptr) {
      curl_easy_cleanup(easy);
      easy = nullptr;
    }
    if (headerList != nullptr) {
      curl_slist_free_all(headerList);
      headerList = nullptr;
    }
    body.reset();
  }

  long StatusOfLine() const {
    // "HTTP/1.1 200 OK" or "HTTP/2 200"
    const auto space = statusLine.find(' ');
    if (space == std::string::npos) return 0;
    return std::strtol(statusLine.c_str() + space + 1, nullptr, 10);
  }

  std::string StatusText() const {
    std::string text(TrimHeaderLine(statusLine));
    if (text.empty()) text = "HTTP " + std::to_string(responseCode);
    // HTTP/2 replies carry no reason phrase; the readable text should not depend on the version.
    if (text.find(' ', text.find(' ') + 1) == std::string::npos) {
      const char* reason = ReasonPhrase(responseCode);
      if (*reason != '\0') text += std::string(" ") + reason;
    }
    return text;
  }

  std::string TimeoutText() const {
    const auto elapsed = std::chrono::steady_clock::now() - sentAt;
    const bool overall = timeoutMs > 0 &&
                         elapsed + std::chrono::milliseconds(100) >= std::chrono::milliseconds(timeoutMs);
    if (overall || stallSeconds <= 0) return "Request timeout";
    return "Request timeout (less than " + std::to_string(stallRate) + " bytes a second for " +
           std::to_string(stallSeconds) + (stallSeconds == 1 ? " second)" : " seconds)");
  }

  std::uint64_t MovedBytes() const {
    curl_off_t sentBytes = 0;
    std::uint64_t sent = uploaded;
    if (easy != nullptr && curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &sentBytes) == CURLE_OK && sentBytes > 0)
      sent = static_cast<std::uint64_t>(sentBytes);
    return downloaded + sent;
  }

  // The time-out this transfer ran into by the player's clock at `now`, if any.
  std::optional<std::string> ExpiredOnClock(double now) {
    if (sentOnClock < 0) return std::nullopt;
    if (timeoutMs > 0 && (now - sentOnClock) * 1000.0 >= static_cast<double>(timeoutMs)) return "Request timeout";
    if (stallSeconds <= 0 || now - windowStart < static_cast<double>(stallSeconds)) return std::nullopt;
    const std::uint64_t moved = MovedBytes();
    if (moved - windowBytes < static_cast<std::uint64_t>(stallRate) * static_cast<std::uint64_t>(stallSeconds)) {
      return "Request timeout (less than " + std::to_string(stallRate) + " bytes a second for " +
             std::to_string(stallSeconds) + (stallSeconds == 1 ? " second)" : " seconds)");
    }
    windowStart = now;
    windowBytes = moved;
    return std::nullopt;
  }

  std::string TransportErrorText(CURLcode code) const {
    const std::string detail = errorBuffer[0] != '\0' ? std::string(" (") + errorBuffer + ")" : "";
    switch (code) {
      case CURLE_COULDNT_CONNECT:
        return "Cannot connect to destination host";
      case CURLE_COULDNT_RESOLVE_HOST:
        return "Cannot resolve destination host";
      case CURLE_COULDNT_RESOLVE_PROXY:
        return "Cannot resolve proxy";
      case CURLE_OPERATION_TIMEDOUT:
        return TimeoutText();
      case CURLE_GOT_NOTHING:
        return "Connection closed without a reply";
      case CURLE_SEND_ERROR:
        return "Failed to send data";
      case CURLE_RECV_ERROR:
        return "Failed to receive data";
      case CURLE_PARTIAL_FILE:
        return "Reply ended before all of its data arrived";
      case CURLE_TOO_MANY_REDIRECTS:
        return "Redirect limit reached";
      case CURLE_URL_MALFORMAT:
        return "Malformed URL";
      case CURLE_UNSUPPORTED_PROTOCOL:
        return responseCode / 100 == 3 ? "Redirect to another scheme refused" : "Unsupported protocol";
      case CURLE_PEER_FAILED_VERIFICATION:
        return "Cannot verify the server's certificate" + detail;
      case CURLE_SSL_CONNECT_ERROR:
        return "Cannot establish a secure connection" + detail;
      default:
        return curl_easy_strerror(code) + detail;
    }
  }

  void Finish(CURLcode code) {
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode);
    curl_off_t sentBytes = 0;
    if (curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &sentBytes) == CURLE_OK && sentBytes > 0) {
      uploaded = static_cast<std::uint64_t>(sentBytes);
    }
    if (code == CURLE_OK && responseCode >= 400) {
      Fail(WebRequestResult::ProtocolError, StatusText());
    } else if (code == CURLE_OK) {
      if (!begun) {
        if (auto refusal = HandlerBegin()) {
          Fail(WebRequestResult::DataProcessingError, std::move(*refusal));
          ReleaseTransfer();
          return;
        }
      }
      if (auto refusal = HandlerComplete(true)) {
        End(WebRequestResult::DataProcessingError, std::move(*refusal));
      } else {
        End(WebRequestResult::Success, {});
      }
    } else if (refusal) {
      Fail(WebRequestResult::DataProcessingError, std::move(*refusal));
    } else {
      Fail(WebRequestResult::ConnectionError, TransportErrorText(code));
    }
    ReleaseTransfer();
  }

  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& state = *static_cast<WebRequestState*>(user);
    const std::size_t length = size * count;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);

    if (line.starts_with("HTTP/")) {
      // A new reply: an interim one, a redirect or the final one. Only the last one counts.
      state.statusLine.assign(line);
      state.responseHeaders.clear();
      state.headerBlockEnded = false;
      return length;
    }
    if (state.headerBlockEnded) return length;  // trailers
    if (line.empty()) {
      state.headerBlockEnded = true;
      const long status = state.StatusOfLine();
      if (status >= 100 && status < 200) return length;
      // A redirect that libcurl follows is not the final reply; its body never reaches us.
      const bool redirect = status / 100 == 3 && state.FindHeader("Location") != nullptr;
      if (redirect && state.followsRedirects) return length;
      curl_off_t announced = -1;
      curl_easy_getinfo(state.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
      state.contentLength = announced;
      if (auto refusal = state.HandlerBegin()) {
        state.refusal = std::move(refusal);
        return 0;
      }
      return length;
    }
    if ((line.front() == ' ' || line.front() == '\t') && !state.responseHeaders.empty()) {
      state.responseHeaders.back().second += ' ';
      state.responseHeaders.back().second += TrimHeaderLine(line);
      return length;
    }
    const auto colon = line.find(':');
    if (colon != std::string_view::npos) {
      state.responseHeaders.emplace_back(std::string(TrimHeaderLine(line.substr(0, colon))),
                                         std::string(TrimHeaderLine(line.substr(colon + 1))));
    }
    return length;
  }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& state = *static_cast<WebRequestState*>(user);
    const std::size_t length = size * count;
    if (!state.begun) {
      if (auto refusal = state.HandlerBegin()) {
        state.refusal = std::move(refusal);
        return 0;
      }
    }
    state.downloaded += length;
    if (auto refusal = state.HandlerReceive({reinterpret_cast<const std::uint8_t*>(data), length})) {
      state.refusal = std::move(refusal);
      return 0;
    }
    return length;
  }

  const std::string* FindHeader(std::string_view name) const {
    for (const auto& [key, value] : responseHeaders) {
      if (EqualsIgnoreAsciiCase(key, name)) return &value;
    }
    return nullptr;
  }
};

// The one multi handle every request runs on.
class WebRequestPump {
 public:
  // NOTE: never destroyed: requests held by other static objects may still be torn down at exit.
  static WebRequestPump& Instance() {
    static WebRequestPump* pump = new WebRequestPump();
    return *pump;
  }

  bool Add(WebRequestState& state) {
    if (clockDeadlines_) {
      state.sentOnClock = Time::realtimeAsDouble();
      state.windowStart = state.sentOnClock;
    }
    if (waiting_.empty() && admitted_ < kMaxAdmitted) {
      if (!state.MakeTransfer() || curl_multi_add_handle(multi_, state.easy) != CURLM_OK) return false;
      state.admitted = true;
      ++admitted_;
    } else {
      waiting_.push_back(&state);
    }
    state.inFlight = true;
    ++inFlight_;
    sent_.push_back(&state);
    return true;
  }

  void Remove(WebRequestState& state) {
    if (!state.inFlight) return;
    if (state.admitted) {
      curl_multi_remove_handle(multi_, state.easy);
      state.admitted = false;
      --admitted_;
    } else {
      waiting_.erase(std::find(waiting_.begin(), waiting_.end(), &state));
    }
    state.inFlight = false;
    --inFlight_;
    sent_.erase(std::find(sent_.begin(), sent_.end(), &state));
  }

  // A deterministic player's frames pass at their own pace, not the network's: its transfers time
  // out by its clock too, so a run ends a silent server's request at the same frame every time.
  void KeepDeadlinesOnClock(bool on) { clockDeadlines_ = on; }
  void ExpireOnClock() {
    if (!clockDeadlines_ || sent_.empty()) return;
    const double now = Time::realtimeAsDouble();
    const std::vector<WebRequestState*> sent = sent_;
    for (WebRequestState* state : sent) {
      std::optional<std::string> expired = state->ExpiredOnClock(now);
      if (!expired) continue;
      Remove(*state);
      state->Fail(WebRequestResult::ConnectionError, std::move(*expired));
      state->ReleaseTransfer();
    }
  }

  void Poll(int waitMs) {
    if (inFlight_ == 0) return;
    Admit();
    if (waitMs > 0) curl_multi_poll(multi_, nullptr, 0, waitMs, nullptr);
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The message dies with the handle's removal, so take what it says first.
      CURL* easy = message->easy_handle;
      const CURLcode code = message->data.result;
      WebRequestState* state = nullptr;
      curl_easy_getinfo(easy, CURLINFO_PRIVATE, &state);
      if (state == nullptr) continue;
      Remove(*state);
      state->Finish(code);
    }
  }

  std::size_t InFlight() const { return inFlight_; }

  // Whether a transfer in flight has had less than `budget` seconds of frames waiting for it.
  bool AnyAwaitedLessThan(double budget) const {
    return std::any_of(sent_.begin(), sent_.end(),
                       [budget](const WebRequestState* state) { return state->awaitedSeconds < budget; });
  }
  void ChargeAwait(double seconds) {
    for (WebRequestState* state : sent_) state->awaitedSeconds += seconds;
  }

 private:
  WebRequestPump() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
  }

  // Moves waiting transfers into the multi handle while there is room, oldest first. Time spent
  // waiting counts against a transfer's time-out, as it would have inside libcurl.
  void Admit() {
    while (!waiting_.empty() && admitted_ < kMaxAdmitted) {
      WebRequestState& state = *waiting_.front();
      waiting_.pop_front();
      state.inFlight = false;
      --inFlight_;
      sent_.erase(std::find(sent_.begin(), sent_.end(), &state));
      long left = 0;
      if (state.timeoutMs > 0) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                  state.sentAt);
        left = state.timeoutMs - static_cast<long>(waited.count());
        if (left <= 0) {
          state.Fail(WebRequestResult::ConnectionError, state.TransportErrorText(CURLE_OPERATION_TIMEDOUT));
          state.ReleaseTransfer();
          continue;
        }
      }
      if (!state.MakeTransfer()) {
        state.Fail(WebRequestResult::ConnectionError, "Cannot start the request");
        state.ReleaseTransfer();
        continue;
      }
      if (left > 0) curl_easy_setopt(state.easy, CURLOPT_TIMEOUT_MS, left);
      if (curl_multi_add_handle(multi_, state.easy) != CURLM_OK) {
        state.Fail(WebRequestResult::ConnectionError, "Cannot start the request");
        state.ReleaseTransfer();
        continue;
      }
      state.inFlight = true;
      state.admitted = true;
      ++inFlight_;
      ++admitted_;
      sent_.push_back(&state);
    }
  }

  // Transfers in the multi handle at once; the rest wait in order. libcurl would hold them pending
  // behind the connection limit anyway, but it walks every handle it holds at each poll, so a
  // thousand sent at once would cost the next frames many milliseconds each.
  static constexpr std::size_t kMaxAdmitted = 64;

  CURLM* multi_ = nullptr;
  std::size_t inFlight_ = 0;
  std::size_t admitted_ = 0;
  std::deque<WebRequestState*> waiting_;
  // Every transfer in flight, waiting or admitted.
  std::vector<WebRequestState*> sent_;
  bool clockDeadlines_ = false;
};

}  // namespace detail

bool WebRequestAsyncOperation::isDone() const {
  const auto state = state_.lock();
  return state == nullptr || state->done;
}

WaitUntil WebRequestAsyncOperation::operator co_await() const {
  return WaitUntil([state = state_] {
    const auto alive = state.lock();
    return alive == nullptr || alive->done;
  });
}

WebRequest::WebRequest(std::string url, std::string method) : state_(std::make_shared<detail::WebRequestState>()) {
  state_->url = std::move(url);
  state_->method = std::move(method);
  state_->handler = std::make_unique<DownloadHandlerBuffer>();
}

WebRequest::~WebRequest() {
  if (state_) Dispose();
}

WebRequest::WebRequest(WebRequest&& other) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    if (state_) Dispose();
    state_ = std::move(other.state_);
    timeout = other.timeout;
    redirectLimit = other.redirectLimit;
    stallTimeout = other.stallTimeout;
    stallMinimumRate = other.stallMinimumRate;
  }
  return *this;
}

WebRequest WebRequest::Get(std::string url) { return WebRequest(std::move(url), "GET"); }

WebRequest WebRequest::Post(std::string url, const WebForm& form) {
  WebRequest request(std::move(url), "POST");
  request.state_->body = form.Encode();
  request.state_->bodyContentType = WebForm::kContentType;
  return request;
}

WebRequest WebRequest::Post(std::string url, const MultipartForm& form) {
  WebRequest request(std::move(url), "POST");
  const std::string boundary = form.ChooseBoundary();
  request.state_->body = form.Encode(boundary);
  request.state_->bodyContentType = MultipartForm::ContentTypeFor(boundary);
  return request;
}

WebRequest WebRequest::Post(std::string url, std::string body, std::string contentType) {
  WebRequest request(std::move(url), "POST");
  request.state_->body = std::move(body);
  request.state_->bodyContentType = std::move(contentType);
  return request;
}

detail::WebRequestState& WebRequest::State() const {
  if (!state_) throw std::logic_error("use of a moved-from WebRequest");
  return *state_;
}

const std::string& WebRequest::url() const { return State().url; }
const std::string& WebRequest::method() const { return State().method; }

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  auto& state = State();
  if (state.sent) throw std::logic_error("SetRequestHeader after SendWebRequest");
  if (name.empty() || !std::all_of(name.begin(), name.end(), IsHeaderNameCharacter)) {
    throw std::invalid_argument("invalid request header name: " + std::string(name));
  }
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    throw std::invalid_argument("request header value with a line break or NUL: " + std::string(name));
  }
  for (auto& [key, existing] : state.requestHeaders) {
    if (EqualsIgnoreAsciiCase(key, name)) {
      existing.assign(value);
      return;
    }
  }
  state.requestHeaders.emplace_back(std::string(name), std::string(value));
}

void WebRequest::SetDownloadHandler(std::unique_ptr<DownloadHandler> handler) {
  auto& state = State();
  if (state.sent) throw std::logic_error("SetDownloadHandler after SendWebRequest");
  state.handler = std::move(handler);
}

DownloadHandler* WebRequest::downloadHandler() const { return State().handler.get(); }

WebRequestAsyncOperation WebRequest::SendWebRequest() {
  auto& state = State();
  if (state.sent) throw std::logic_error("SendWebRequest called twice");
  state.sent = true;
  const WebRequestAsyncOperation operation{std::weak_ptr<const detail::WebRequestState>(state_)};

  if (auto refusal = state.HandlerPrepare()) {
    state.End(WebRequestResult::DataProcessingError, std::move(*refusal));
    return operation;
  }
  // What the transfer is sent with; its libcurl handle is made once the pump has room for it.
  state.redirects = std::clamp(redirectLimit, 0, kMaxRedirectLimit);
  state.sentAt = std::chrono::steady_clock::now();
  if (timeout > 0) {
    state.timeoutMs = static_cast<long>(timeout) * 1000L;
  }
  if (stallTimeout > 0) {
    state.stallSeconds = stallTimeout;
    state.stallRate = std::max(1, stallMinimumRate);
  }
  if (state.method != "GET" && state.method != "HEAD") {
    if (!state.body) state.body.emplace();
    state.bodySize = state.body->size();
  }

  if (!detail::WebRequestPump::Instance().Add(state)) {
    state.Fail(WebRequestResult::ConnectionError, "Cannot start the request");
    state.ReleaseTransfer();
  }
  return operation;
}

void WebRequest::Abort() {
  auto& state = State();
  if (!state.inFlight) return;
  detail::WebRequestPump::Instance().Remove(state);
  curl_easy_getinfo(state.easy, CURLINFO_RESPONSE_CODE, &state.responseCode);
  state.Fail(WebRequestResult::ConnectionError, "Request aborted");
  state.ReleaseTransfer();
}

void WebRequest::Dispose() {
  auto& state = State();
  Abort();
  state.ReleaseTransfer();
}

bool WebRequest::isDone() const { return State().done; }
WebRequestResult WebRequest::result() const { return State().result; }
const std::string& WebRequest::error() const { return State().error; }
long WebRequest::responseCode() const { return State().responseCode; }

std::string WebRequest::GetResponseHeader(std::string_view name) const {
  const std::string* value = State().FindHeader(name);
  return value != nullptr ? *value : std::string();
}

const std::vector<std::pair<std::string, std::string>>& WebRequest::GetResponseHeaders() const {
  return State().responseHeaders;
}

std::uint64_t WebRequest::uploadedBytes() const {
  const auto& state = State();
  if (state.inFlight && state.easy != nullptr) {
    curl_off_t sentBytes = 0;
    if (curl_easy_getinfo(state.easy, CURLINFO_SIZE_UPLOAD_T, &sentBytes) == CURLE_OK && sentBytes > 0) {
      return static_cast<std::uint64_t>(sentBytes);
    }
  }
  return state.uploaded;
}

float WebRequest::uploadProgress() const {
  const auto& state = State();
  if (state.done && state.result == WebRequestResult::Success) return 1.0f;
  if (!state.sent) return 0.0f;
  const std::size_t total = state.bodySize;
  if (total == 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(uploadedBytes()) / static_cast<float>(total));
}

float WebRequest::downloadProgress() const {
  const auto& state = State();
  if (state.done && state.result == WebRequestResult::Success) return 1.0f;
  if (!state.begun) return -1.0f;
  if (state.contentLength <= 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(state.downloaded) / static_cast<float>(state.contentLength));
}

std::uint64_t WebRequest::downloadedBytes() const { return State().downloaded; }

void WebRequest::PollAll(int waitMs) { detail::WebRequestPump::Instance().Poll(waitMs); }

std::size_t WebRequest::InFlightCount() { return detail::WebRequestPump::Instance().InFlight(); }

namespace {

// Polls until nothing is in flight or the bound has passed.
void AwaitInFlight(double seconds, double budget) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() +
                        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  WebRequest::PollAll();
  detail::WebRequestPump& pump = detail::WebRequestPump::Instance();
  // A transfer that has had its budget of waiting (a server that stalls) no longer holds frames: the
  // run goes on and the player's clock times it out.
  while (WebRequest::InFlightCount() > 0 && pump.AnyAwaitedLessThan(budget)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    const auto before = Clock::now();
    WebRequest::PollAll(static_cast<int>(std::min<long long>(left, 50)));
    pump.ChargeAwait(std::chrono::duration<double>(Clock::now() - before).count());
  }
}

// Every player moves the transfers along once a frame, so routines waiting on a request see it
// complete in the same frame.
const bool kPumpRegistered = [] {
  Player::AddInitHook([](Player& player, const PlayerOptions& options) {
    const double wait = options.deterministic ? options.requestWaitSeconds : 0.0;
    detail::WebRequestPump::Instance().KeepDeadlinesOnClock(options.deterministic);
    if (wait > 0) {
      // One transfer holds frames for `wait` seconds in all, not per frame.
      player.AddFrameHook(FramePhase::BeforeCoroutines, [wait] {
        detail::WebRequestPump::Instance().ExpireOnClock();
        AwaitInFlight(wait, wait);
      });
    } else {
      player.AddFrameHook(FramePhase::BeforeCoroutines, [] {
        detail::WebRequestPump::Instance().ExpireOnClock();
        WebRequest::PollAll();
      });
    }
  });
  return true;
}();
}  // namespace

}  // namespace engine
