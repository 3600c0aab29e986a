#pragma once
// A web request to a game server: a GET or a form post, sent with SendWebRequest and driven by
// WebRequest::PollAll, which every player calls once per frame just before it resumes waiting
// routines. Transfers share one libcurl multi handle and never block the frame; there are no
// threads, and requests belong to the main thread.
//
// Choices made here:
// - The result kinds: Success; ConnectionError for everything on the way (no connection, time-out,
//   dropped or truncated reply, refused redirect, bad certificate, abort); ProtocolError for an HTTP
//   status of 400 or more (error is then the status line, e.g. "HTTP/1.1 500 Internal Server Error",
//   and the handler still holds the body); DataProcessingError when the download handler refuses
//   the reply (over its size cap, not a picture, file not writable).
// - Connections are kept alive and reused, except by requests that are not safe to repeat (POST,
//   PATCH, other methods that are not idempotent): libcurl sends a request again when its reused
//   connection dies before a reply, so these always open a connection of their own.
// - TLS certificates and host names are always verified. Redirects are followed up to
//   `redirectLimit` times and only within the scheme of the original address. Only http and https.
// - `timeout` covers the whole exchange, in seconds; 0 means none, as the request pattern wants.
//   A transfer that moves less than `stallMinimumRate` bytes a second (1024 by default) for
//   `stallTimeout` seconds (120 by default) ends as a time-out too: a server that accepts and never
//   answers, or trickles a byte now and then, must not hold a routine for ever. The rate is an
//   average over the last few seconds, so a pause while the server works costs nothing shorter.
//   On a deterministic player both are also kept on the player's clock (the stall as the bytes moved
//   over each window of `stallTimeout` seconds), so a run ends a silent server's request at the same
//   frame every time, however fast its frames pass.
// - downloadProgress is -1 until the reply's headers are in, then received / announced length, 0
//   while the length is unknown, and 1 once the request has succeeded.
// - Requests are values (move-only). Dispose, or the destructor, aborts a transfer in flight and
//   releases its libcurl handle; a file download in flight leaves no file behind.
// - Misuse (sending twice, a header with a line break, a moved-from request) throws; failures of
//   the exchange are results, never exceptions.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/DownloadHandler.h"
#include "engine/net/WebForm.h"
#include "engine/runtime/Coroutine.h"

namespace engine {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

const char* ToString(WebRequestResult result);

namespace detail {
struct WebRequestState;
}

// What SendWebRequest returns: done when its request has completed, was aborted or is gone.
// A routine awaits it (`co_await request.SendWebRequest();`) and resumes in the frame the request
// completes, or at once when it already has.
class WebRequestAsyncOperation {
 public:
  WebRequestAsyncOperation() = default;
  explicit WebRequestAsyncOperation(std::weak_ptr<const detail::WebRequestState> state)
      : state_(std::move(state)) {}

  bool isDone() const;
  WaitUntil operator co_await() const;

 private:
  std::weak_ptr<const detail::WebRequestState> state_;
};

class WebRequest {
 public:
  static constexpr int kDefaultRedirectLimit = 5;
  static constexpr int kDefaultStallTimeout = 120;
  static constexpr int kDefaultStallMinimumRate = 1024;

  WebRequest(std::string url, std::string method);
  ~WebRequest();
  WebRequest(WebRequest&&) noexcept;
  WebRequest& operator=(WebRequest&&) noexcept;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // A GET whose reply is kept in a buffer handler.
  static WebRequest Get(std::string url);
  // A POST of URL-encoded fields, or of multipart sections; the reply goes to a buffer handler.
  static WebRequest Post(std::string url, const WebForm& form);
  static WebRequest Post(std::string url, const MultipartForm& form);
  // A POST of a ready body (JSON, for instance) with its content type.
  static WebRequest Post(std::string url, std::string body, std::string contentType);

  // Seconds for the whole exchange; 0 or less means no limit. Read when the request is sent.
  int timeout = 0;
  // Redirects followed at most (within the same scheme). Read when the request is sent.
  int redirectLimit = kDefaultRedirectLimit;
  // Seconds below `stallMinimumRate` after which the exchange ends; 0 or less: never.
  int stallTimeout = kDefaultStallTimeout;
  // Bytes a second (sent and received together) below which the exchange counts as stalled.
  int stallMinimumRate = kDefaultStallMinimumRate;

  const std::string& url() const;
  const std::string& method() const;

  // Adds or replaces a request header; only before sending.
  void SetRequestHeader(std::string_view name, std::string_view value);
  // Replaces the download handler; only before sending.
  void SetDownloadHandler(std::unique_ptr<DownloadHandler> handler);
  DownloadHandler* downloadHandler() const;

  // Starts the transfer; the next PollAll moves it along.
  WebRequestAsyncOperation SendWebRequest();
  // Ends a transfer in flight as a connection error ("Request aborted"); nothing otherwise.
  void Abort();
  // Aborts a transfer in flight and releases the transfer's resources; results stay readable.
  void Dispose();

  bool isDone() const;
  WebRequestResult result() const;
  // A readable error text; empty on success and while in progress.
  const std::string& error() const;
  // The HTTP status of the final reply; 0 when none arrived.
  long responseCode() const;
  // A header of the final reply by name (any letter case); empty when absent.
  std::string GetResponseHeader(std::string_view name) const;
  const std::vector<std::pair<std::string, std::string>>& GetResponseHeaders() const;

  float uploadProgress() const;
  float downloadProgress() const;
  std::uint64_t downloadedBytes() const;
  std::uint64_t uploadedBytes() const;

  // Moves every transfer in flight along and completes the finished ones. Never blocks unless
  // `waitMs` is positive, in which case it first waits up to that long for network activity (for
  // tools and tests; the player passes 0).
  static void PollAll(int waitMs = 0);
  // Transfers sent and not yet completed.
  static std::size_t InFlightCount();

 private:
  detail::WebRequestState& State() const;

  std::shared_ptr<detail::WebRequestState> state_;
};

}  // namespace engine
