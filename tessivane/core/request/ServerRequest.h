#pragma once
// ServerRequest: the one way the client posts a form to the game server and reads its JSON reply.
// A request routine makes one ServerRequest, states its policy, adds its fields and awaits Send():
//
//   engine::Task BuyRoutine(std::string itemKey, int count) {
//     RequestPolicy policy = ScreenPolicy("Shop buy");  // loading indicator while in flight, ...
//     policy.gate = SessionGate::Popup;         // no session: popup, nothing sent
//     policy.reporting = Reporting::Popup;      // failures also go to the message popup
//     policy.successMessage = SuccessMessage::Reply;
//     policy.refreshChain = true;               // then both stores refresh, in order
//     ServerRequest<BuyReply> request(protocol::kBuyPath, policy);
//     request.AddField("item", itemKey);        // after the session field, in order
//     request.AddField("count", count);         // integers as decimal text
//     co_await request.Send();
//     if (!request.succeeded()) co_return;      // every failure is already logged (and shown)
//     Redraw(*request.reply);
//   }
//
// A service with a callback hands over whatever record it read (ServicePolicy takes any record):
//
//     co_await request.Send();
//     if (request.outcome() == RequestOutcome::CheckRefused) co_return;  // the check refused: no call
//     callback(request.reply ? &*request.reply : nullptr);               // none after a failure
//
// Every request starts from a named policy (below) and overrides what it does differently.
//
// A reply read as text rather than a record: ServerRequest<PlainText>, the text in reply->text.
//
// A request that adds a file (AddFile) goes out as multipart form data, its fields and files as
// sections in the order added; any other as a URL-encoded form.
//
// Send() goes through these steps, each as the policy says:
//   1. session gate; 2. log the address; 3. show the loading indicator;
//   4. form: the request's fields in order, the session field among them (first by default, after
//      sessionFieldPosition of them otherwise);
//   5. post and wait (the policy's time-out, if any); 6. hide the indicator, then onCompleted (whatever
//      the result); 7. transport check (connection error, HTTP status >= 400, refused download: the log
//      line carries the request's error text); 8. log the reply text;
//   9. the reply check (SessionManager::CheckReply; false ends silently, the client is changing scene);
//   10. read the record (Convert: the typed reader, Utility: the engine JSON utility; PlainText: the
//      text as it stands), guarded or not; 11. the success check (no record, or `success` false);
//   12. onSuccess, the success popup, then the refresh chain (RefreshStores).
// The web request lives inside Send(), so it is released on every path: a normal end, an early end,
// an error raised inside (an unguarded reader, a reply check given text that is not a reply) and a
// routine stopped with its host. Errors of an unguarded reader and of the reply check leave Send()
// and end the awaiting routine, which the engine logs; guarded reading catches the reader's errors.
//
// Choices where the pattern is silent:
// - A missing server configuration, session service or (with OverlayUse::Required) overlay is a
//   logged error and the request is not sent (outcome NotSent); nothing is thrown.
// - A routine stopped while its request is in flight still hides the loading indicator it showed.
// - A missing store in the refresh chain is a logged warning; the chain goes on.
// - The reply text is logged up to 4096 characters. logReply: turn it off for replies that carry a
//   secret (the sign-in reply holds the session).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/JsonConvert.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonUtility.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "engine/runtime/Coroutine.h"

namespace tessivane::core {

// Texts for the player (screens report through the message popup).
inline constexpr std::string_view kNoSessionMessage = "Please sign in first.";
inline constexpr std::string_view kTransportFailureMessage = "Cannot reach the server. Please try again.";
inline constexpr std::string_view kNoRecordMessage = "The server sent an answer the game cannot read.";

// The session field with the current session value (empty without a session service). It comes first
// in every form that carries it: the request helper adds it itself; a caller that prepares a form of
// its own starts the form with this.
void AddSessionField(engine::WebForm& form);
void AddSessionField(engine::MultipartForm& form);

enum class SessionGate {
  None,   // the caller tested the session, or the request sends none
  Popup,  // no session: show kNoSessionMessage and end before anything is sent
};

enum class OverlayUse {
  None,      // no loading indicator
  IfAlive,   // shown and hidden when the overlay lives
  Required,  // the request is not sent without a live overlay
};

enum class ReplyReader {
  Convert,  // the typed reader: a member of the wrong kind is an error
  Utility,  // the engine JSON utility: a member of the wrong kind keeps its default
};

enum class Reporting {
  Log,    // failures go to the log (stores, services with a callback)
  Popup,  // failures go to the log and to the message popup (screens)
  None,   // the caller reports failures itself; nothing is logged
};

enum class SuccessMessage { None, Fixed, Reply };

struct RequestPolicy {
  // Starts every log line of the request: "<label>: ...".
  std::string label = "Request";
  bool sendSession = true;
  // How many of the request's own fields come before the session field (0: it comes first).
  std::size_t sessionFieldPosition = 0;
  SessionGate gate = SessionGate::None;
  OverlayUse overlay = OverlayUse::IfAlive;
  bool checkReply = true;
  ReplyReader reader = ReplyReader::Utility;
  bool guarded = false;
  // A record that is missing or reports failure ends the request as failed. Off: any record (or none)
  // is handed to the caller, for replies without a success flag or callers that read failures.
  bool requireSuccess = true;
  Reporting reporting = Reporting::Log;
  // Off: a transport failure leaves no log line (the caller hears of it and reports it).
  bool logTransportFailure = true;
  // Off: a transport failure does not end the request; whatever text arrived (none, a partial body,
  // an error status's body) goes on to the reply check, which decides.
  bool checkTransport = true;
  bool refreshChain = false;
  bool logAddress = true;
  bool logReply = true;
  // Seconds for the whole exchange; 0: none.
  int timeout = 0;

  // Popup texts (Reporting::Popup).
  std::string transportFailureText{kTransportFailureMessage};
  std::string noRecordText{kNoRecordMessage};
  // The screen's own wording for a server message (returns the text to show); none: as sent.
  std::function<std::string(const std::string& message)> wording;
  SuccessMessage successMessage = SuccessMessage::None;
  std::string successText;
};

// The named policies. Each states the whole shape of a kind of request; a caller overrides what
// it does differently.

// A screen's request: the loading indicator while the overlay lives, the reply check, the engine
// JSON utility, a record that must report success; failures are logged (Reporting::Popup also
// shows them). These are RequestPolicy's own defaults; the stores start from them too.
RequestPolicy ScreenPolicy(std::string_view label);
// A screen that reads every record and reports every failure itself: ScreenPolicy, but any record
// (or none) is handed over and the helper reports nothing, a transport failure included.
RequestPolicy QuietPolicy(std::string_view label);
// A service or store whose caller gets whatever arrived: no loading indicator, a guarded read with
// the engine JSON utility, any record; failures are logged; the address and reply are not.
RequestPolicy ServicePolicy(std::string_view label);
// The account forms and the sign-in: no session field and no reply check (there is no session
// yet), the loading indicator, a guarded read, any record, nothing reported by the helper, the
// reply never logged (it may carry the session or a contact address); `timeoutSeconds` 0: none.
RequestPolicy AccountPolicy(std::string_view label, int timeoutSeconds);
// The battle server's commands: the session field after the command field, no loading indicator,
// no reply check (the client reads a session-expired refusal itself), an unguarded read with the
// engine JSON utility, any record, nothing reported or logged by the helper, and a time-out.
RequestPolicy BattlePolicy(std::string_view label, int timeoutSeconds);

// A reply read as it stands, not as a record.
struct PlainText {
  std::string text;
};

enum class RequestOutcome {
  Pending,          // not sent yet, or in flight
  NotSent,          // the gate, the configuration, the session service or the overlay stopped it
  TransportFailed,  // connection error, HTTP error status, refused download
  CheckRefused,     // the reply check is changing scene (or found no session service)
  Unreadable,       // a guarded reader refused the reply
  Failed,           // no record, or `success` false
  Succeeded,
};

const char* ToString(RequestOutcome outcome);

// The refresh chain: the player-data store's refresh, then the second store's, each to its end; a
// missing store is a warning starting with `label`, and the chain goes on.
engine::Task RefreshStores(std::string label);

// The part of a request that does not depend on its reply record.
class ServerRequestBase {
 public:
  ServerRequestBase(std::string_view endpointPath, RequestPolicy policy);
  ServerRequestBase(const ServerRequestBase&) = delete;
  ServerRequestBase& operator=(const ServerRequestBase&) = delete;

  // Fields after the session field, in the order added.
  void AddField(std::string_view name, std::string_view value);
  template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> &&
           !std::is_same_v<T, char>) void AddField(std::string_view name, T value) {
    AddField(name, std::string_view(std::to_string(value)));
  }
  // File data: the body becomes multipart form data.
  void AddFile(std::string_view name, std::vector<uint8_t> bytes, std::string_view fileName,
               std::string_view contentType);

  RequestPolicy policy;
  // Runs once the web request has completed, whatever its result, before the transport check; it
  // gets the downloaded text (the body of an HTTP error status too).
  std::function<void(const ServerRequestBase& request, std::string_view downloadedText)> onCompleted;
  const std::string& endpointPath() const { return endpointPath_; }
  RequestOutcome outcome() const { return outcome_; }
  bool succeeded() const { return outcome_ == RequestOutcome::Succeeded; }
  // The address the form went to (empty until then).
  const std::string& url() const { return url_; }
  // The downloaded text, once the transport check passed (or was skipped).
  const std::string& replyText() const { return replyText_; }
  // The request's error text (empty after a success).
  const std::string& error() const { return error_; }
  long responseCode() const { return responseCode_; }
  // The web request's result (InProgress until it completed).
  engine::WebRequestResult result() const { return result_; }
  // The exchange ran into policy.timeout (a transport failure).
  bool timedOut() const { return timedOut_; }

 protected:
  // Steps 1 to 9; afterwards outcome() is still Pending when the reply is to be read.
  engine::Task Exchange();
  // Step 10's failure of a guarded reader.
  void ReportUnreadable(const char* what);
  // Step 11's failure; `message` is none for a record without one.
  void ReportFailure(bool hasRecord, const std::string* message);
  void ReportSuccess(const std::string* message);
  engine::Task RefreshChain();
  // The post of the fields and files (moved out: a request is sent once).
  engine::WebRequest MakeRequest();
  // An error of the setup (always logged) and a failure of the exchange (logged as policy.reporting says).
  void LogError(std::string_view text) const;
  void ReportError(std::string_view text) const;
  void Popup(const std::string& text) const;

  RequestOutcome outcome_ = RequestOutcome::Pending;

 private:
  struct Part {
    std::string name;
    std::string value;  // a text field's value
    bool isFile = false;
    std::vector<uint8_t> bytes;
    std::string fileName;
    std::string contentType;
  };

  std::string endpointPath_;
  std::vector<Part> parts_;
  bool multipart_ = false;
  engine::WebRequestResult result_ = engine::WebRequestResult::InProgress;
  std::string url_;
  std::string replyText_;
  std::string error_;
  long responseCode_ = 0;
  bool timedOut_ = false;
};

template <class Reply>
class ServerRequest : public ServerRequestBase {
 public:
  using ServerRequestBase::ServerRequestBase;

  // Runs with the record once it passed the checks, before the success popup and the refresh chain.
  std::function<void(Reply& reply)> onSuccess;
  // The record read from the reply (none when the reply held none, or it was not read).
  std::optional<Reply> reply;

  // The whole exchange; await it once.
  engine::Task Send();

 private:
  static constexpr bool kHasSuccess = requires(const Reply& r) { r.success; };
  static constexpr bool kHasMessage = requires(const Reply& r) { r.message; };
  std::optional<Reply> Read() const {
    if constexpr (std::is_same_v<Reply, PlainText>) {
      return PlainText{replyText()};
    } else {
      if (policy.reader == ReplyReader::Convert) return engine::JsonConvert::DeserializeObject<Reply>(replyText());
      return engine::JsonUtility::FromJson<Reply>(replyText());
    }
  }
};

template <class Reply>
engine::Task ServerRequest<Reply>::Send() {
  engine::Task exchange = Exchange();
  co_await std::move(exchange);
  if (outcome_ != RequestOutcome::Pending) co_return;

  if (policy.guarded) {
    try {
      reply = Read();
    } catch (const engine::JsonError& error) {
      ReportUnreadable(error.what());
      co_return;
    }
  } else {
    reply = Read();
  }

  const std::string* message = nullptr;
  if constexpr (kHasMessage) {
    if (reply) message = &reply->message;
  }
  if (policy.requireSuccess) {
    bool accepted = reply.has_value();
    if constexpr (kHasSuccess) accepted = accepted && reply->success;
    if (!accepted) {
      ReportFailure(reply.has_value(), message);
      co_return;
    }
  }
  outcome_ = RequestOutcome::Succeeded;
  if (onSuccess && reply) onSuccess(*reply);
  ReportSuccess(message);
  if (policy.refreshChain) {
    engine::Task chain = RefreshChain();
    co_await std::move(chain);
  }
}

}  // namespace tessivane::core
