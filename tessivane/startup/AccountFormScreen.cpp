#include "tessivane/startup/AccountFormScreen.h"

#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/startup/AccountProtocol.h"
#include "tessivane/startup/AccountRecords.h"
#include "tessivane/startup/AccountRequest.h"
#include "tessivane/startup/AccountRules.h"

namespace tessivane::startup {

using namespace engine;
using core::AppOverlay;

namespace {

std::string Url(std::string_view path) {
  core::ApiConfig* config = core::ApiConfig::Instance();
  return (config ? config->baseUrl : std::string()) + std::string(path);
}

template <class T>
void Show(const Ref<T>& control, bool shown) {
  if (control) control->gameObject()->SetActive(shown);
}
void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
template <class T>
void Interactable(const Ref<T>& control, bool on) {
  if (control) control->SetInteractable(on);
}
// Empties a field with its change event, so its handler sees the empty text.
void Empty(const Ref<RichInputField>& field) {
  if (field) field->SetText("");
}
void Focus(const Ref<RichInputField>& field) {
  if (!field) return;
  if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(field->gameObject());
  field->ActivateInputField();
}

}  // namespace

std::string AccountFormScreen::SendCodeUrl() { return Url(protocol::kPasswordSendCodePath); }
std::string AccountFormScreen::VerifyCodeUrl() { return Url(protocol::kPasswordVerifyCodePath); }
std::string AccountFormScreen::ResetPasswordUrl() { return Url(protocol::kPasswordResetPath); }

void AccountFormScreen::Log(std::string_view text) const {
  Debug::Log(std::string(kAccountFormLog) + std::string(text), this);
}
void AccountFormScreen::LogError(std::string_view text) const {
  Debug::LogError(std::string(kAccountFormLog) + std::string(text), this);
}
void AccountFormScreen::ShowLoading() const {
  if (AppOverlay::Instance) AppOverlay::Instance->ShowLoading();
}
void AccountFormScreen::HideLoading() const {
  if (AppOverlay::Instance) AppOverlay::Instance->HideLoading();
}

void AccountFormScreen::Start() {
  Log("starting");
  const std::pair<bool, const char*> required[] = {
      {bool(addressInput), "addressInput"},   {bool(codeInput), "codeInput"},
      {bool(passwordInput), "passwordInput"}, {bool(sendCodeButton), "sendCodeButton"},
      {bool(resendButton), "resendButton"},   {bool(submitButton), "submitButton"},
      {bool(codeStepPanel), "codeStepPanel"}, {bool(passwordStepPanel), "passwordStepPanel"},
      {bool(statusLabel), "statusLabel"}};
  for (const auto& [present, name] : required)
    if (!present) LogError(std::string("the scene sets no ") + name);

  if (sendCodeButton) sendCodeButton->onClick.AddListener(this, &AccountFormScreen::OnSendCodeClicked);
  if (resendButton) resendButton->onClick.AddListener(this, &AccountFormScreen::OnResendClicked);
  if (submitButton) submitButton->onClick.AddListener(this, &AccountFormScreen::OnSubmitClicked);
  if (startOverButton) startOverButton->onClick.AddListener(this, &AccountFormScreen::OnStartOverClicked);
  Show(codeInput, false);
  if (codeInput) codeInput->onValueChanged.AddListener(this, &AccountFormScreen::OnCodeChanged);
  if (passwordInput) passwordInput->onValueChanged.AddListener(this, &AccountFormScreen::OnPasswordChanged);
  Show(codeStepPanel, false);
  Show(passwordStepPanel, false);
  Show(resendButton, false);
  Interactable(resendButton, false);
  Show(submitButton, false);
  Interactable(submitButton, false);
  if (statusLabel) {
    statusLabel->SetText("");
    statusLabel->SetColor(kStatusCyan);
  }
}

void AccountFormScreen::ShowStatus(std::string_view text, Color colour) {
  if (!statusLabel) return;
  statusLabel->SetText(text);
  statusLabel->SetColor(colour);
  if (statusClearRoutine) StopCoroutine(statusClearRoutine);
  statusClearRoutine = StartCoroutine(ClearStatusAfter(kAccountFormStatusSeconds));
}

Task AccountFormScreen::ClearStatusAfter(float seconds) {
  co_await WaitForSeconds(seconds);
  if (statusLabel) statusLabel->SetText("");
  statusClearRoutine = Coroutine();
}

bool AccountFormScreen::IsStrongPassword(std::string_view password) {
  return CharacterCount(password) >= kResetPasswordMinimum && MeetsAllPasswordRules(password) &&
         !HasSurroundingSpace(password);
}

bool AccountFormScreen::IsValidAddress(std::string_view address) { return MatchesAddressPattern(address); }

void AccountFormScreen::OnSendCodeClicked() {
  Log("send code pressed");
  const std::string typed = Trimmed(addressInput ? addressInput->text() : std::string());
  if (typed.empty()) {
    ShowStatus(kAddressMissingText, kStatusRed);
    Debug::LogWarning(std::string(kAccountFormLog) + "no address", this);
    return;
  }
  if (!MatchesAddressPattern(typed)) {
    ShowStatus(kAddressInvalidText, kStatusRed);
    Debug::LogWarning(std::string(kAccountFormLog) + "not an address", this);
    return;
  }
  address = typed;
  StartCoroutine(SendCodeRoutine(false));
}

void AccountFormScreen::OnResendClicked() {
  Log("resend pressed");
  if (address.empty()) address = Trimmed(addressInput ? addressInput->text() : std::string());
  if (!address.empty())
    StartCoroutine(SendCodeRoutine(true));
  else
    ShowStatus(kAddressMissingText, kStatusRed);
}

Task AccountFormScreen::SendCodeRoutine(bool resend) {
  const Ref<Button> pressed = resend ? resendButton : sendCodeButton;
  ShowLoading();
  Log(std::string("sending a code") + (resend ? " again" : "") + " through " + SendCodeUrl());
  ShowStatus(resend ? kSendingCodeAgainText : kSendingCodeText, kStatusCyan);
  Interactable(pressed, false);

  core::ServerRequest<AccountFormReply> request(std::string(protocol::kPasswordSendCodePath),
                                                core::AccountPolicy("Account form",
                                                                    static_cast<int>(kAccountRequestTimeout)));
  request.AddField(std::string(protocol::kAddressField), address);
  LogExchange(request, kAccountFormLog);
  Task send = request.Send();
  co_await std::move(send);

  switch (OutcomeOf(request)) {
    case AccountOutcome::Accepted:
      ShowStatus(request.reply->message, kStatusGreen);
      Show(sendCodeButton, false);
      Interactable(sendCodeButton, false);
      Show(codeStepPanel, true);
      Show(codeInput, true);
      Empty(codeInput);
      Interactable(codeInput, true);
      Focus(codeInput);
      Show(resendButton, true);
      Interactable(resendButton, true);
      Log("a code is on its way");
      break;
    case AccountOutcome::Refused:
      ShowStatus(request.reply->message, kStatusRed);
      Interactable(pressed, true);
      break;
    case AccountOutcome::Unreadable:
      ShowStatus(kUnreadableReplyText, kStatusRed);
      LogError("the reply could not be read (" + std::to_string(request.replyText().size()) + " bytes)");
      Interactable(pressed, true);
      break;
    case AccountOutcome::TransportFailed:
      ShowStatus(std::string(kConnectionErrorPrefix) + request.error(), kStatusRed);
      LogError(std::string(kConnectionErrorPrefix) + request.error() + " (code " +
               std::to_string(request.responseCode()) + ")");
      Interactable(pressed, true);
      break;
  }
  HideLoading();
}

void AccountFormScreen::OnCodeChanged(const std::string& text) {
  if (verifying) return;
  const std::string cleaned = CleanCode(text);
  if (cleaned != text && codeInput) {
    // The handler runs again for the clean text and checks it there; checking here too would send
    // the code twice.
    codeInput->SetText(cleaned);
    return;
  }
  if (cleaned.size() == kCodeLength) {
    code = cleaned;
    Log("the code is complete");
    StartCoroutine(VerifyCodeRoutine(cleaned));
  }
}

Task AccountFormScreen::VerifyCodeRoutine(std::string typedCode) {
  ShowLoading();
  verifying = true;
  ShowStatus(kVerifyingCodeText, kStatusCyan);
  core::ServerRequest<AccountFormReply> request(std::string(protocol::kPasswordVerifyCodePath),
                                                core::AccountPolicy("Account form",
                                                                    static_cast<int>(kAccountRequestTimeout)));
  request.AddField(std::string(protocol::kAddressField), address);
  request.AddField(std::string(protocol::kCodeField), std::move(typedCode));
  LogExchange(request, kAccountFormLog);
  Task send = request.Send();
  co_await std::move(send);
  verifying = false;

  switch (OutcomeOf(request)) {
    case AccountOutcome::Accepted:
      ShowStatus(request.reply->message, kStatusGreen);
      Interactable(addressInput, false);
      Show(codeStepPanel, false);
      Show(codeInput, false);
      Interactable(codeInput, false);
      Show(resendButton, false);
      Interactable(resendButton, false);
      Show(passwordStepPanel, true);
      Show(passwordInput, true);
      Empty(passwordInput);
      Interactable(passwordInput, true);
      Focus(passwordInput);
      Show(submitButton, true);
      Interactable(submitButton, false);
      Log("the code is accepted");
      break;
    case AccountOutcome::Refused:
      ShowStatus(request.reply->message, kStatusRed);
      Empty(codeInput);
      break;
    case AccountOutcome::Unreadable:
      ShowStatus(kUnreadableReplyText, kStatusRed);
      LogError("the reply could not be read (" + std::to_string(request.replyText().size()) + " bytes)");
      break;
    case AccountOutcome::TransportFailed:
      ShowStatus(std::string(kConnectionErrorPrefix) + request.error(), kStatusRed);
      LogError("the code check failed: " + request.error());
      break;
  }
  HideLoading();
}

void AccountFormScreen::OnPasswordChanged(const std::string& text) {
  const bool strong = IsStrongPassword(text);
  Interactable(submitButton, strong);
  // Otherwise the button would stay off with no word why.
  if (HasSurroundingSpace(text)) ShowStatus(kPasswordSpacesText, kStatusRed);
  Log(strong ? "the new password meets the rules" : "the new password does not meet the rules");
}

void AccountFormScreen::OnSubmitClicked() {
  Log("submit pressed");
  if (code.empty()) {
    ShowStatus(kNoCodeText, kStatusRed);
    return;
  }
  const std::string password = passwordInput ? passwordInput->text() : std::string();
  if (!IsStrongPassword(password)) {
    ShowStatus(HasSurroundingSpace(password) ? kPasswordSpacesText : kWeakPasswordText, kStatusRed);
    return;
  }
  StartCoroutine(ResetPasswordRoutine(password));
}

Task AccountFormScreen::ResetPasswordRoutine(std::string password) {
  ShowLoading();
  Log("setting the new password");
  ShowStatus(kSettingPasswordText, kStatusCyan);
  Interactable(submitButton, false);
  core::ServerRequest<AccountFormReply> request(std::string(protocol::kPasswordResetPath),
                                                core::AccountPolicy("Account form",
                                                                    static_cast<int>(kAccountRequestTimeout)));
  request.AddField(std::string(protocol::kAddressField), address);
  request.AddField(std::string(protocol::kCodeField), code);
  request.AddField(std::string(protocol::kNewPasswordField), std::move(password));
  LogExchange(request, kAccountFormLog);
  Task send = request.Send();
  co_await std::move(send);

  switch (OutcomeOf(request)) {
    case AccountOutcome::Accepted:
      ShowStatus(request.reply->message, kStatusGreen);
      Empty(passwordInput);
      Show(submitButton, false);
      Interactable(submitButton, false);
      StartCoroutine(ResetFormAfter(kAccountFormResetSeconds));
      break;
    case AccountOutcome::Refused:
      ShowStatus(request.reply->message, kStatusRed);
      Interactable(submitButton, true);
      break;
    case AccountOutcome::Unreadable:
      ShowStatus(kUnreadableReplyText, kStatusRed);
      LogError("the reply could not be read (" + std::to_string(request.replyText().size()) + " bytes)");
      Interactable(submitButton, true);
      break;
    case AccountOutcome::TransportFailed:
      ShowStatus(std::string(kConnectionErrorPrefix) + request.error(), kStatusRed);
      LogError("setting the password failed: " + request.error());
      Interactable(submitButton, true);
      break;
  }
  HideLoading();
}

Task AccountFormScreen::ResetFormAfter(float seconds) {
  co_await WaitForSeconds(seconds);
  ResetForm();
}

void AccountFormScreen::OnStartOverClicked() {
  Log("start over pressed");
  ResetForm();
}

void AccountFormScreen::ResetForm() {
  Log("back to the first step");
  address.clear();
  code.clear();
  verifying = false;
  Empty(addressInput);
  Interactable(addressInput, true);
  Empty(codeInput);
  Interactable(codeInput, true);
  Show(codeInput, false);
  Empty(passwordInput);
  Interactable(passwordInput, true);
  Show(passwordInput, false);
  Show(sendCodeButton, true);
  Interactable(sendCodeButton, true);
  Show(resendButton, false);
  Interactable(resendButton, false);
  Show(submitButton, false);
  Interactable(submitButton, false);
  Show(codeStepPanel, false);
  Show(passwordStepPanel, false);
  if (statusClearRoutine) StopCoroutine(statusClearRoutine);
  statusClearRoutine = Coroutine();
  if (statusLabel) {
    statusLabel->SetText("");
    statusLabel->SetColor(kStatusCyan);
  }
  Focus(addressInput);
}

}  // namespace tessivane::startup
