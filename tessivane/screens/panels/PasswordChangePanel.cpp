#include "tessivane/screens/panels/PasswordChangePanel.h"

#include <string>
#include <utility>

#include "engine/json/JsonError.h"
#include "engine/platform/Debug.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/interface/RequestGuards.h"
#include "tessivane/core/request/RequestTexts.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/screens/panels/Constants.h"
#include "tessivane/screens/panels/PasswordChangeProtocol.h"
#include "tessivane/screens/panels/PasswordChangeTexts.h"
#include "tessivane/screens/panels/PasswordRules.h"

namespace tessivane::panels {

using namespace engine;

namespace {

constexpr std::string_view kPasswordRequestLabel = "Password change";
constexpr float kPasswordCloseSeconds = 1.0f;

std::string InputText(const Ref<RichInputField>& input) {
  return input ? TrimmedPasswordInput(input->text()) : std::string();
}

void Popup(std::string_view text) { core::AppOverlay::ShowMessage(text, -1); }

}  // namespace

void PasswordChangePanel::Awake() {
  PanelBase::Awake();
  if (submitButton)
    submitButton->onClick.AddListener(this, [this] {
      if (!requestInFlight_) StartCoroutine(PasswordChangeRequest());
    });
  if (closeButton) closeButton->onClick.AddListener(this, [this] { Close(); });
}

Task PasswordChangePanel::PasswordChangeRequest() {
  const std::string oldPassword = InputText(oldPasswordInput);
  const std::string newPassword = InputText(newPasswordInput);
  const std::string repeated = InputText(confirmPasswordInput);
  if (oldPassword.empty() || newPassword.empty() || repeated.empty()) {
    Popup(kPasswordMissingText);
    co_return;
  }
  if (!IsStrongPassword(newPassword)) {
    Popup(kPasswordWeakText);
    co_return;
  }
  if (newPassword != repeated) {
    Popup(kPasswordMismatchText);
    co_return;
  }

  const core::InFlightFlag inFlight(requestInFlight_);
  if (submitButton) submitButton->SetInteractable(false);

  core::RequestPolicy policy = core::QuietPolicy(kPasswordRequestLabel);
  // The reply check runs below, where an unreadable reply is logged without its text.
  policy.checkReply = false;
  policy.guarded = true;
  policy.logReply = false;
  core::ServerRequest<PasswordChangeReply> request(protocol::kPasswordChangePath, policy);
  request.AddField(protocol::kOldPasswordField, oldPassword);
  request.AddField(protocol::kNewPasswordField, newPassword);
  Task send = request.Send();
  co_await std::move(send);
  if (submitButton) submitButton->SetInteractable(true);

  switch (request.outcome()) {
    case core::RequestOutcome::Succeeded:
    case core::RequestOutcome::Unreadable:
      break;
    case core::RequestOutcome::TransportFailed:
      Popup(kPanelConnectionFailureText);
      co_return;
    default:  // not sent (logged)
      co_return;
  }
  bool readable = request.outcome() == core::RequestOutcome::Succeeded && request.reply.has_value();
  if (readable) {
    if (!core::SessionManager::Instance) {
      Debug::LogError(std::string(kPasswordRequestLabel) + ": " + std::string(core::kLogNoCheckServiceText), this);
      co_return;
    }
    try {
      if (!core::SessionManager::Instance->CheckReply(request.replyText())) co_return;  // changing scene
    } catch (const JsonError&) {
      readable = false;
    }
  }
  if (!readable) {
    Debug::LogError(kPasswordUnreadableLog, this);
    Popup(core::kNoRecordMessage);
    co_return;
  }
  Popup(request.reply->message);
  if (!request.reply->success) co_return;
  co_await WaitForSeconds(kPasswordCloseSeconds);
  Close();
}

}  // namespace tessivane::panels
