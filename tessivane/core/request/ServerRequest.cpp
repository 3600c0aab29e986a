#include "tessivane/core/request/ServerRequest.h"

#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Debug.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/SessionManager.h"

namespace tessivane::core {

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

// Holds the loading indicator for the request in flight; hides it when released or when the routine
// is stopped before the request completes.
class LoadingIndicatorHold {
 public:
  explicit LoadingIndicatorHold(bool show) : held_(show) {
    if (held_) AppOverlay::Instance->ShowLoading();
  }
  ~LoadingIndicatorHold() { Release(); }
  LoadingIndicatorHold(const LoadingIndicatorHold&) = delete;
  LoadingIndicatorHold& operator=(const LoadingIndicatorHold&) = delete;
  void Release() {
    if (!held_) return;
    held_ = false;
    if (AppOverlay::Instance) AppOverlay::Instance->HideLoading();
  }

 private:
  bool held_;
};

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

ServerRequestBase::ServerRequestBase(std::string_view endpointPath, RequestPolicy requestPolicy)
    : policy(std::move(requestPolicy)), endpointPath_(endpointPath) {}

void ServerRequestBase::AddField(std::string_view name, std::string_view value) {
  Part part;
  part.name = name;
  part.value = value;
  parts_.push_back(std::move(part));
}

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

engine::WebRequest ServerRequestBase::MakeRequest() {
  if (multipart_) {
    engine::MultipartForm form;
    if (policy.sendSession) AddSessionField(form);
    for (Part& part : parts_) {
      if (part.isFile)
        form.AddBinaryData(std::move(part.name), std::move(part.bytes), std::move(part.fileName),
                           std::move(part.contentType));
      else
        form.AddField(std::move(part.name), std::move(part.value));
    }
    return engine::WebRequest::Post(url_, form);
  }
  engine::WebForm form;
  if (policy.sendSession) AddSessionField(form);
  for (Part& part : parts_) form.AddField(std::move(part.name), std::move(part.value));
  return engine::WebRequest::Post(url_, form);
}

void ServerRequestBase::LogError(std::string_view text) const {
  Debug::LogError(policy.label + ": " + std::string(text));
}

void ServerRequestBase::ReportError(std::string_view text) const {
  if (policy.reporting != Reporting::None) LogError(text);
}

void ServerRequestBase::Popup(const std::string& text) const {
  if (policy.reporting == Reporting::Popup) AppOverlay::ShowMessage(text, -1.0f);
}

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
  engine::WebRequestAsyncOperation sending = request.SendWebRequest();
  co_await sending;
  indicator.Release();

  result_ = request.result();
  responseCode_ = request.responseCode();
  error_ = request.error();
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

void ServerRequestBase::ReportSuccess(const std::string* message) {
  if (policy.successMessage == SuccessMessage::Fixed) AppOverlay::ShowMessage(policy.successText, -1.0f);
  if (policy.successMessage == SuccessMessage::Reply && message != nullptr)
    AppOverlay::ShowMessage(policy.wording ? policy.wording(*message) : *message, -1.0f);
}

engine::Task ServerRequestBase::RefreshChain() {
  if (PlayerDataStore::Instance) {
    engine::Task playerData = PlayerDataStore::Instance->RefreshRoutine();
    co_await std::move(playerData);
  } else {
    Debug::LogWarning(policy.label + ": PlayerDataStore " + std::string(kLogNoStoreText));
  }
  if (DataStore2::Instance) {
    engine::Task details = DataStore2::Instance->RefreshRoutine();
    co_await std::move(details);
  } else {
    Debug::LogWarning(policy.label + ": DataStore2 " + std::string(kLogNoStoreText));
  }
}

}  // namespace tessivane::core
