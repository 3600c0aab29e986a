/*
 * Posts one form to the server and carries the reply through the checks that do not depend on the
 * record type. A RequestPolicy from one of the factories steers each step; AddField and AddFile
 * queue parts, and Exchange turns them into a web request, waits, and stores the result, error and
 * reply text in the object. Exchange answers through outcome_: if it is still Pending at the end,
 * ServerRequest::Send reads the record, and any other value means the request is over. Send then
 * reports the result and runs the refresh chain last.
 */
#include "tessivane/core/request/ServerRequest.h"

#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/interface/RequestGuards.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/RequestTexts.h"
#include "tessivane/core/request/SessionManager.h"

namespace tessivane::core {

namespace {

constexpr std::string_view kLogAddressPrefix = "request to ";
constexpr std::string_view kLogReplyPrefix = "reply: ";
constexpr std::string_view kLogRefusedPrefix = "request refused: ";
constexpr std::string_view kLogNoRecordText = "no reply record";
constexpr std::string_view kLogNoMessageText = "the reply reports failure";
constexpr std::string_view kRefusedMessage = "The server refused the request.";

}  // namespace

using engine::Debug;

const char* ToString(RequestOutcome outcome) {
  switch (outcome) {
    case RequestOutcome::Pending:
      return "Pending";
    case RequestOutcome::NotSent:
      return "NotSent";
    case RequestOutcome::TransportFailed:
      return "TransportFailed";
    case RequestOutcome::CheckRefused:
      return "CheckRefused";
    case RequestOutcome::Unreadable:
      return "Unreadable";
    case RequestOutcome::Failed:
      return "Failed";
    case RequestOutcome::Succeeded:
      return "Succeeded";
  }
  return "?";
}

namespace {

// Replies may be megabytes; the log keeps their start.
constexpr std::size_t kMaxLoggedReply = 4096;

std::string LogExcerpt(const std::string& text) {
  if (text.size() <= kMaxLoggedReply) return text;
  return text.substr(0, kMaxLoggedReply) + "... (" + std::to_string(text.size()) + " bytes)";
}

template <class Form>
void AddSessionFieldTo(Form& form) {
  form.AddField(std::string(protocol::kSessionField),
                SessionManager::Instance ? SessionManager::Instance->sessionValue : std::string());
}

}  // namespace

void AddSessionField(engine::WebForm& form) { AddSessionFieldTo(form); }
void AddSessionField(engine::MultipartForm& form) { AddSessionFieldTo(form); }

RequestPolicy ScreenPolicy(std::string_view label) {
  RequestPolicy policy;
  policy.label = std::string(label);
  return policy;
}

// Reporting::None silences failures of the exchange and of the reading, but the address and the
// reply are still logged, and so are setup errors, which go through LogError directly.
RequestPolicy QuietPolicy(std::string_view label) {
  RequestPolicy policy = ScreenPolicy(label);
  policy.requireSuccess = false;
  policy.reporting = Reporting::None;
  policy.logTransportFailure = false;
  return policy;
}

RequestPolicy ServicePolicy(std::string_view label) {
  RequestPolicy policy;
  policy.label = std::string(label);
  policy.overlay = OverlayUse::None;
  policy.reader = ReplyReader::Utility;
  policy.guarded = true;
  policy.requireSuccess = false;
  policy.reporting = Reporting::Log;
  policy.logAddress = false;
  policy.logReply = false;
  return policy;
}

RequestPolicy AccountPolicy(std::string_view label, int timeoutSeconds) {
  RequestPolicy policy;
  policy.label = std::string(label);
  policy.sendSession = false;
  policy.checkReply = false;
  policy.overlay = OverlayUse::IfAlive;
  policy.reader = ReplyReader::Utility;
  // Guarded: an unguarded read once left a code check marked in flight for ever.
  policy.guarded = true;
  policy.requireSuccess = false;
  policy.reporting = Reporting::None;
  policy.logReply = false;
  policy.timeout = timeoutSeconds;
  return policy;
}

RequestPolicy BattlePolicy(std::string_view label, int timeoutSeconds) {
  RequestPolicy policy;
  policy.label = std::string(label);
  policy.sessionFieldPosition = 1;  // after the command field
  policy.overlay = OverlayUse::None;
  policy.checkReply = false;
  policy.reader = ReplyReader::Utility;
  // A JsonError from the reader leaves Send with outcome() still Pending, so the awaiting code
  // gets no Unreadable outcome here.
  policy.guarded = false;
  policy.requireSuccess = false;
  policy.reporting = Reporting::None;
  policy.logAddress = false;
  policy.logReply = false;
  policy.timeout = timeoutSeconds;
  return policy;
}

ServerRequestBase::ServerRequestBase(std::string_view endpointPath, RequestPolicy requestPolicy)
    : policy(std::move(requestPolicy)), endpointPath_(endpointPath) {}

void ServerRequestBase::AddField(std::string_view name, std::string_view value) {
  Part part;
  part.name = name;
  part.value = value;
  parts_.push_back(std::move(part));
}

// One file is enough to switch the whole body to multipart. Fields and files share one list, so
// their relative order is kept.
void ServerRequestBase::AddFile(std::string_view name, std::vector<uint8_t> bytes, std::string_view fileName,
                                std::string_view contentType) {
  Part part;
  part.name = name;
  part.isFile = true;
  part.bytes = std::move(bytes);
  part.fileName = fileName;
  part.contentType = contentType;
  parts_.push_back(std::move(part));
  multipart_ = true;
}

// Consumes parts_: names, values and file bytes are moved into the form, so a second call would no
// longer find them. The session field goes in before the part whose index equals
// sessionFieldPosition. With position 1 and parts A and B the form holds A, session, B; with A
// alone the loop ends at index 1 and the check after it appends the session field.
engine::WebRequest ServerRequestBase::MakeRequest() {
  if (multipart_) {
    engine::MultipartForm form;
    std::size_t index = 0;
    for (Part& part : parts_) {
      if (policy.sendSession && index++ == policy.sessionFieldPosition) AddSessionField(form);
      if (part.isFile)
        form.AddBinaryData(std::move(part.name), std::move(part.bytes), std::move(part.fileName),
                           std::move(part.contentType));
      else
        form.AddField(std::move(part.name), std::move(part.value));
    }
    if (policy.sendSession && index <= policy.sessionFieldPosition) AddSessionField(form);
    return engine::WebRequest::Post(url_, form);
  }
  engine::WebForm form;
  std::size_t index = 0;
  for (Part& part : parts_) {
    if (policy.sendSession && index++ == policy.sessionFieldPosition) AddSessionField(form);
    form.AddField(std::move(part.name), std::move(part.value));
  }
  // Fewer fields than the position: the session field comes last.
  if (policy.sendSession && index <= policy.sessionFieldPosition) AddSessionField(form);
  return engine::WebRequest::Post(url_, form);
}

void ServerRequestBase::LogError(std::string_view text) const {
  Debug::LogError(policy.label + ": " + std::string(text));
}

void ServerRequestBase::ReportError(std::string_view text) const {
  if (policy.reporting != Reporting::None) LogError(text);
}

// Shows only under Reporting::Popup, so callers need no test of their own; messages that must
// appear whatever the reporting go straight to AppOverlay.
void ServerRequestBase::Popup(const std::string& text) const {
  if (policy.reporting == Reporting::Popup) AppOverlay::ShowMessage(text, -1.0f);
}

// Runs the setup checks, the post and the reply check. Each early end sets outcome_ first, because
// Send looks at nothing else to decide whether to read the reply.
engine::Task ServerRequestBase::Exchange() {
  if (policy.gate == SessionGate::Popup && !SessionManager::HasSession()) {
    outcome_ = RequestOutcome::NotSent;
    AppOverlay::ShowMessage(kNoSessionMessage, -1.0f);
    co_return;
  }
  std::optional<std::string> address = ApiConfig::Url(endpointPath_);
  if (!address) {
    outcome_ = RequestOutcome::NotSent;
    LogError(kLogNoConfigText);
    co_return;
  }
  url_ = std::move(*address);
  if (policy.logAddress) Debug::LogDebug(policy.label + ": " + std::string(kLogAddressPrefix) + url_);

  // Tests only that the service exists. With SessionGate::None and an empty session value the
  // request still goes out, carrying an empty session field.
  if (policy.sendSession && !SessionManager::Instance) {
    outcome_ = RequestOutcome::NotSent;
    LogError(kLogNoSessionServiceText);
    co_return;
  }

  bool showIndicator = false;
  if (policy.overlay != OverlayUse::None) {
    showIndicator = static_cast<bool>(AppOverlay::Instance);
    if (!showIndicator && policy.overlay == OverlayUse::Required) {
      outcome_ = RequestOutcome::NotSent;
      LogError(kLogNoOverlayText);
      co_return;
    }
  }

  engine::WebRequest request = MakeRequest();
  request.timeout = policy.timeout;
  LoadingIndicatorHold indicator(showIndicator);
  // Start of the span compared with the time-out below. With a timeout of 10, a connection error
  // after 9.95 seconds counts as timed out (9.95 + 0.1 >= 10), while one after 3 seconds does not.
  const double sentAt = engine::Time::realtimeAsDouble();
  engine::WebRequestAsyncOperation sending = request.SendWebRequest();
  co_await sending;
  // Released by hand rather than at the end of the scope, so that the indicator's hold is over
  // before onCompleted, a popup or the reply check runs.
  indicator.Release();

  result_ = request.result();
  responseCode_ = request.responseCode();
  error_ = request.error();
  // The transfer's own time-out, on the player's clock (a deterministic run's too); the slack
  // covers libcurl ending it on the machine's clock a moment before.
  timedOut_ = policy.timeout > 0 && result_ == engine::WebRequestResult::ConnectionError &&
              engine::Time::realtimeAsDouble() - sentAt + 0.1 >= static_cast<double>(policy.timeout);
  // The text is passed along because replyText_ is still empty at this point, and stays so if the
  // transport check ends the request.
  if (onCompleted) {
    const engine::DownloadHandler* downloaded = request.downloadHandler();
    const std::string text = downloaded != nullptr ? downloaded->text() : std::string();
    onCompleted(*this, text);
  }
  if (result_ != engine::WebRequestResult::Success) {
    if (policy.logTransportFailure) ReportError(std::string(kLogTransportPrefix) + error_);
    if (policy.checkTransport) {
      outcome_ = RequestOutcome::TransportFailed;
      Popup(policy.transportFailureText);
      co_return;
    }
  }
  const engine::DownloadHandler* downloaded = request.downloadHandler();
  replyText_ = downloaded != nullptr ? downloaded->text() : std::string();
  request.Dispose();
  if (policy.logReply) Debug::LogDebug(policy.label + ": " + std::string(kLogReplyPrefix) + LogExcerpt(replyText_));

  if (policy.checkReply) {
    if (!SessionManager::Instance) {
      outcome_ = RequestOutcome::CheckRefused;
      LogError(kLogNoCheckServiceText);
      co_return;
    }
    // If this throws, outcome_ stays Pending and the error passes out through Send. A false return
    // is not logged here because CheckReply has already logged the reason.
    if (!SessionManager::Instance->CheckReply(replyText_)) {
      outcome_ = RequestOutcome::CheckRefused;
      co_return;
    }
  }
}

void ServerRequestBase::ReportUnreadable(const char* what) {
  outcome_ = RequestOutcome::Unreadable;
  ReportError(std::string(kLogUnreadablePrefix) + what);
  Popup(policy.noRecordText);
}

// The log detail is picked in order: no record, no message member, then the message itself, which
// may be empty. The popup treats an absent and an empty message alike and shows kRefusedMessage,
// so an empty server text does not give a blank popup; policy.wording sees only a non-empty
// message.
void ServerRequestBase::ReportFailure(bool hasRecord, const std::string* message) {
  outcome_ = RequestOutcome::Failed;
  std::string_view detail = !hasRecord ? kLogNoRecordText : message == nullptr ? kLogNoMessageText : *message;
  ReportError(std::string(kLogRefusedPrefix) + std::string(detail));
  if (policy.reporting != Reporting::Popup) return;
  if (!hasRecord) {
    Popup(policy.noRecordText);
  } else if (message == nullptr || message->empty()) {
    Popup(std::string(kRefusedMessage));
  } else {
    Popup(policy.wording ? policy.wording(*message) : *message);
  }
}

// Does not look at policy.reporting: successMessage alone decides on the popup. Reply mode shows
// nothing when there is no record or its type has no message member.
void ServerRequestBase::ReportSuccess(const std::string* message) {
  if (policy.successMessage == SuccessMessage::Fixed) AppOverlay::ShowMessage(policy.successText, -1.0f);
  if (policy.successMessage == SuccessMessage::Reply && message != nullptr)
    AppOverlay::ShowMessage(policy.wording ? policy.wording(*message) : *message, -1.0f);
}

// The label is taken by value so that the coroutine frame owns a copy that lasts through each
// suspension. The first refresh is awaited to its end before the second store is looked up, so the
// two never overlap within one chain.
engine::Task RefreshStores(std::string label) {
  if (PlayerDataStore::Instance) {
    engine::Task playerData = PlayerDataStore::Instance->RefreshRoutine();
    co_await std::move(playerData);
  } else {
    Debug::LogWarning(label + ": PlayerDataStore " + std::string(kLogNoStoreText));
  }
  if (DataStore2::Instance) {
    engine::Task details = DataStore2::Instance->RefreshRoutine();
    co_await std::move(details);
  } else {
    Debug::LogWarning(label + ": DataStore2 " + std::string(kLogNoStoreText));
  }
}

engine::Task ServerRequestBase::RefreshChain() { return RefreshStores(policy.label); }

}  // namespace tessivane::core
