/*
 * Runs the registration form by keeping four flags (nameOk, addressVerified, passwordOk,
 * confirmOk) and showing the submit button only while UpdateSubmitButton finds all four set. Start
 * wires the controls; after that each handler tests its text locally and, where the server has a
 * say, starts a coroutine that sends one request, awaits it and branches on OutcomeOf. The address
 * takes three such steps in order: check, send a code, verify the code. Submitting tests
 * everything again before RegisterRoutine sends the form, and ResetForm brings flags and controls
 * back to the starting state.
 */
#include "tessivane/startup/AccountDetailsScreen.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/startup/AccountProtocol.h"
#include "tessivane/startup/AccountRecords.h"
#include "tessivane/startup/AccountRequest.h"
#include "tessivane/startup/AccountRules.h"
#include "tessivane/startup/HomeScreen.h"

namespace tessivane::startup {

using namespace engine;
using core::AppOverlay;

namespace {

// Scene references may be unset, so these helpers test each one and do nothing without it. This
// overload takes components and switches their game object; a Ref<GameObject> picks the plain
// overload below, since a non-template match wins over a template.
template <class T>
void Show(const Ref<T>& control, bool shown) {
  if (control) control->gameObject()->SetActive(shown);
}
void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
// Changes only whether the control reacts, not whether it is seen, so callers that retire a button
// pair this with Show.
template <class T>
void Interactable(const Ref<T>& control, bool on) {
  if (control) control->SetInteractable(on);
}
void Empty(const Ref<RichInputField>& field) {
  if (field) field->SetText("");
}
// An unset field reads as empty text, so the callers' tests for emptiness cover a missing field as
// well.
std::string TextOf(const Ref<RichInputField>& field) { return field ? field->text() : std::string(); }
void ShowLoading() {
  if (AppOverlay::Instance) AppOverlay::Instance->ShowLoading();
}
void HideLoading() {
  if (AppOverlay::Instance) AppOverlay::Instance->HideLoading();
}
void ClearSelection() {
  if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(nullptr);
}
// Requests are given this path without the base address; the full URL from EndpointUrl goes only
// into this class's log lines.
std::string Path(std::string_view suffix) { return std::string(protocol::kAccountPath) + std::string(suffix); }
core::RequestPolicy Policy(int timeout = 0) { return core::AccountPolicy("Registration", timeout); }

}  // namespace

// Without a config the base is empty and the result is the bare account path.
std::string AccountDetailsScreen::EndpointUrl() {
  core::ApiConfig* config = core::ApiConfig::Instance();
  return (config ? config->baseUrl : std::string()) + std::string(protocol::kAccountPath);
}

Color AccountDetailsScreen::ColourOf(StatusKind kind) {
  switch (kind) {
    case StatusKind::Success:
      return kStatusGreen;
    case StatusKind::Error:
      return kStatusRed;
    case StatusKind::Info:
      // Info leaves the switch and shares the white return below, which also covers a value
      // outside the enum.
      break;
  }
  return kStatusWhite;
}

void AccountDetailsScreen::Log(std::string_view text) const {
  Debug::Log(std::string(kDetailsLog) + std::string(text), this);
}

void AccountDetailsScreen::Start() {
  if (statusLabel) {
    statusLabel->SetText("");
    statusLabel->SetColor(kStatusWhite);
  }
  // Name and address report only when editing ends, because an accepted text costs a server
  // request. The password, confirmation and code fields report every change: the first two are
  // judged locally, and OnCodeChanged sends nothing until the code has its full length.
  if (nameInput) nameInput->onEndEdit.AddListener(this, &AccountDetailsScreen::OnNameEndEdit);
  if (addressInput) addressInput->onEndEdit.AddListener(this, &AccountDetailsScreen::OnAddressEndEdit);
  if (passwordInput) passwordInput->onValueChanged.AddListener(this, &AccountDetailsScreen::OnPasswordChanged);
  if (confirmInput) confirmInput->onValueChanged.AddListener(this, &AccountDetailsScreen::OnConfirmChanged);
  if (codeInput) codeInput->onValueChanged.AddListener(this, &AccountDetailsScreen::OnCodeChanged);
  if (submitButton) submitButton->onClick.AddListener(this, &AccountDetailsScreen::OnSubmitClicked);
  if (backButton) backButton->onClick.AddListener(this, &AccountDetailsScreen::OnBackClicked);
  if (sendCodeButton) sendCodeButton->onClick.AddListener(this, &AccountDetailsScreen::OnSendCodeClicked);
  if (resendButton) resendButton->onClick.AddListener(this, &AccountDetailsScreen::OnResendClicked);
  // The code step and the submit button start hidden and are revealed only by the checks further
  // down.
  Show(sendCodeButton, false);
  Interactable(sendCodeButton, false);
  Show(resendButton, false);
  Interactable(resendButton, false);
  Show(codeStepPanel, false);
  Show(codeInput, false);
  Interactable(submitButton, false);
  Show(submitButton, false);
  Show(addressNote, true);
  // The casts give buttons and input fields one common pointer type, which the initializer list
  // needs. An unset reference yields null here, and DisableNavigation skips it. Update moves the
  // focus on Tab itself, so built-in navigation is turned off for these controls.
  for (Selectable* control :
       {static_cast<Selectable*>(nameInput.get()), static_cast<Selectable*>(addressInput.get()),
        static_cast<Selectable*>(passwordInput.get()), static_cast<Selectable*>(confirmInput.get()),
        static_cast<Selectable*>(submitButton.get()), static_cast<Selectable*>(sendCodeButton.get()),
        static_cast<Selectable*>(resendButton.get()), static_cast<Selectable*>(codeInput.get())})
    DisableNavigation(control);
}

void AccountDetailsScreen::DisableNavigation(Selectable* control) {
  if (control != nullptr) control->navigation.mode = Navigation::Mode::None;
}

// The previous routine is stopped first, or its timer would blank the newer message: with a second
// message shown one second after the first, the old timer would clear it one second early. The
// text is copied into a string because it may view a request's reply, which is gone before the
// routine finishes waiting.
void AccountDetailsScreen::ShowStatus(std::string_view text, StatusKind kind) {
  if (statusRoutine) StopCoroutine(statusRoutine);
  statusRoutine = StartCoroutine(StatusRoutine(std::string(text), kind));
}

Task AccountDetailsScreen::StatusRoutine(std::string text, StatusKind kind) {
  if (statusLabel) {
    statusLabel->SetColor(ColourOf(kind));
    statusLabel->SetText(text);
  }
  co_await WaitForSeconds(kDetailsStatusSeconds);
  // The label is tested again because it may have been destroyed during the wait. Its colour stays
  // until the next status or a reset.
  if (statusLabel) statusLabel->SetText("");
}

// Recomputes the button from the flags alone, so code that changes a flag has to call this
// afterwards for the change to show.
void AccountDetailsScreen::UpdateSubmitButton() {
  const bool on = nameOk && addressVerified && passwordOk && confirmOk;
  Show(submitButton, on);
  Interactable(submitButton, on);
}

void AccountDetailsScreen::OnNameEndEdit(const std::string& text) {
  const std::string name = Trimmed(text);
  // Any earlier approval belonged to the previous text, so it is withdrawn before the new text is
  // judged.
  nameOk = false;
  std::string_view refusal;
  if (name.empty())
    refusal = kDetailsNameMissing;
  else if (CharacterCount(name) < kNameMinimum)
    refusal = kDetailsNameTooShort;
  else if (!MatchesNamePattern(name))
    refusal = kDetailsNameInvalid;
  // The view stays empty when no local rule objected. Only then is the server asked, and the
  // button is recomputed once its answer is in.
  if (!refusal.empty()) {
    ShowStatus(refusal, StatusKind::Error);
    UpdateSubmitButton();
    return;
  }
  StartCoroutine(CheckNameRoutine(name));
}

// The name is taken by value because the coroutine goes on after the handler's local string is
// gone. The request lives in the coroutine's frame, so its reply can still be read after the
// await.
Task AccountDetailsScreen::CheckNameRoutine(std::string name) {
  Log("checking the name at " + EndpointUrl() + std::string(protocol::kCheckNameSuffix));
  ShowLoading();
  core::ServerRequest<AccountDetailsReply> request(Path(protocol::kCheckNameSuffix), Policy());
  request.AddField(std::string(protocol::kNameField), std::move(name));
  LogExchange(request, kDetailsLog);
  Task send = request.Send();
  co_await std::move(send);
  // Hidden before the outcome is examined, so no branch below can leave the loading overlay up.
  HideLoading();
  switch (OutcomeOf(request)) {
    case AccountOutcome::Accepted:
      // Accepted means only that the server answered the question; `available` holds the answer. A
      // taken name therefore arrives here and shows the server's message as an error.
      nameOk = request.reply->available;
      if (nameOk)
        ShowStatus(kDetailsNameAccepted, StatusKind::Success);
      else
        ShowStatus(request.reply->message, StatusKind::Error);
      break;
    case AccountOutcome::Refused:
      nameOk = false;
      ShowStatus(request.reply->message, StatusKind::Error);
      break;
    // The reply is not used in this case. Only the size of the raw text is logged, never its
    // content, and the player sees no new status.
    case AccountOutcome::Unreadable:
      nameOk = false;
      Debug::LogError(std::string(kDetailsUnreadableLog) + std::to_string(request.replyText().size()) + " bytes",
                      this);
      break;
    case AccountOutcome::TransportFailed:
      nameOk = false;
      ShowStatus(kDetailsNameCheckFailed, StatusKind::Error);
      break;
  }
  UpdateSubmitButton();
}

void AccountDetailsScreen::OnAddressEndEdit(const std::string& text) {
  const std::string address = Trimmed(text);
  if (address.empty() || !MatchesAddressPattern(address)) {
    ShowStatus(address.empty() ? kDetailsAddressMissing : kDetailsAddressInvalid, StatusKind::Error);
    // Proof of an address holds only for the text it was made for, so both paths of this handler
    // withdraw it.
    addressVerified = false;
    UpdateSubmitButton();
    return;
  }
  addressVerified = false;
  // A new address starts the code step over: a code typed for the former address is discarded, and
  // the send button returns only if the server reports the new address as available.
  Show(sendCodeButton, false);
  Interactable(sendCodeButton, false);
  Show(resendButton, false);
  Interactable(resendButton, false);
  Show(codeStepPanel, false);
  Empty(codeInput);
  Show(codeInput, false);
  UpdateSubmitButton();
  StartCoroutine(CheckAddressRoutine(address));
}

Task AccountDetailsScreen::CheckAddressRoutine(std::string address) {
  Log("checking the address at " + EndpointUrl() + std::string(protocol::kCheckAddressSuffix));
  ShowLoading();
  core::ServerRequest<AccountDetailsReply> request(Path(protocol::kCheckAddressSuffix), Policy());
  LogExchange(request, kDetailsLog);
  request.AddField(std::string(protocol::kAddressField), std::move(address));
  Task send = request.Send();
  co_await std::move(send);
  HideLoading();
  const AccountOutcome outcome = OutcomeOf(request);
  // The order of the two tests matters: the reply is read only once the outcome is known to be
  // Accepted.
  if (outcome == AccountOutcome::Accepted && request.reply->available) {
    ShowStatus(kDetailsAddressAvailable, StatusKind::Success);
    // Without a send button there is nothing to replace the note with, so the note stays visible.
    if (sendCodeButton) {
      Show(addressNote, false);
      Show(sendCodeButton, true);
      Interactable(sendCodeButton, true);
      Show(resendButton, false);
      Interactable(resendButton, false);
      Show(codeStepPanel, false);
    }
  } else {
    // The last branch is reached by Refused and by Accepted with `available` false. Both carry a
    // reply whose message can be shown, while the two earlier branches do not touch the reply.
    if (outcome == AccountOutcome::TransportFailed)
      ShowStatus(kDetailsAddressCheckFailed, StatusKind::Error);
    else if (outcome == AccountOutcome::Unreadable)
      Debug::LogError(std::string(kDetailsUnreadableLog) + std::to_string(request.replyText().size()) + " bytes",
                      this);
    else
      ShowStatus(request.reply->message, StatusKind::Error);
    Show(sendCodeButton, false);
    Show(resendButton, false);
  }
  // An available address is not yet a proven one. Only VerifyCodeRoutine sets this flag to true.
  addressVerified = false;
  UpdateSubmitButton();
}

void AccountDetailsScreen::OnSendCodeClicked() {
  // The address is read from the field again instead of being remembered from the check, so it has
  // to pass the pattern again too.
  const std::string address = Trimmed(TextOf(addressInput));
  if (address.empty() || !MatchesAddressPattern(address)) {
    ShowStatus(kDetailsAddressNeeded, StatusKind::Error);
    return;
  }
  StartCoroutine(SendCodeRoutine(address, false));
}

void AccountDetailsScreen::OnResendClicked() {
  if (addressVerified) {
    ShowStatus(kDetailsAlreadyVerified, StatusKind::Info);
    return;
  }
  const std::string address = Trimmed(TextOf(addressInput));
  if (address.empty() || !MatchesAddressPattern(address)) {
    ShowStatus(kDetailsAddressNeeded, StatusKind::Error);
    return;
  }
  StartCoroutine(SendCodeRoutine(address, true));
}

// Serves both buttons: `resend` selects the pressed button and the wording, while the request
// itself is the same.
Task AccountDetailsScreen::SendCodeRoutine(std::string address, bool resend) {
  const Ref<Button> pressed = resend ? resendButton : sendCodeButton;
  ShowLoading();
  Log("sending a code through " + EndpointUrl() + std::string(protocol::kSendCodeSuffix));
  // Disabled while the request runs, so a second press cannot send another code. Each failing
  // branch enables it again; success hides the send button and leaves the resend button enabled.
  Interactable(pressed, false);
  ShowStatus(resend ? kSendingCodeAgainText : kDetailsSendingCode, StatusKind::Info);
  core::ServerRequest<AccountDetailsReply> request(Path(protocol::kSendCodeSuffix),
                                                   Policy(static_cast<int>(kAccountRequestTimeout)));
  LogExchange(request, kDetailsLog);
  request.AddField(std::string(protocol::kAddressField), std::move(address));
  Task send = request.Send();
  co_await std::move(send);
  HideLoading();
  switch (OutcomeOf(request)) {
    case AccountOutcome::Accepted:
      ShowStatus(resend ? kDetailsCodeSentAgain : kDetailsCodeSent, StatusKind::Success);
      Show(codeStepPanel, true);
      Empty(codeInput);
      Show(codeInput, true);
      Interactable(codeInput, true);
      // Comes after the panel and field are shown and enabled, since an inactive field cannot take
      // the focus.
      FocusField(codeInput.get());
      Show(sendCodeButton, false);
      Interactable(sendCodeButton, false);
      Show(resendButton, true);
      Interactable(resendButton, true);
      break;
    case AccountOutcome::Refused:
      ShowStatus(request.reply->message, StatusKind::Error);
      Interactable(pressed, true);
      break;
    case AccountOutcome::Unreadable:
      ShowStatus(kDetailsCodeUnreadable, StatusKind::Error);
      Debug::LogError(std::string(kDetailsUnreadableLog) + std::to_string(request.replyText().size()) + " bytes",
                      this);
      Interactable(pressed, true);
      break;
    case AccountOutcome::TransportFailed:
      ShowStatus(kDetailsCodeSendingFailed, StatusKind::Error);
      Debug::LogError(std::string(kDetailsLog) + "sending the code failed: " + request.error(), this);
      Interactable(pressed, true);
      break;
  }
}

void AccountDetailsScreen::OnCodeChanged(const std::string& text) {
  // The code is sent without a button press as soon as it reaches kCodeLength characters.
  // `verifying` keeps further edits from starting a second check while one is in flight.
  if (addressVerified || CharacterCount(text) != kCodeLength || verifying) return;
  const std::string address = Trimmed(TextOf(addressInput));
  if (address.empty()) {
    ShowStatus(kDetailsAddressNeededForCode, StatusKind::Error);
    return;
  }
  StartCoroutine(VerifyCodeRoutine(address, text));
}

Task AccountDetailsScreen::VerifyCodeRoutine(std::string address, std::string code) {
  verifying = true;
  ShowLoading();
  Log("checking the code at " + EndpointUrl() + std::string(protocol::kVerifyCodeSuffix));
  core::ServerRequest<AccountDetailsReply> request(Path(protocol::kVerifyCodeSuffix), Policy());
  LogExchange(request, kDetailsLog);
  request.AddField(std::string(protocol::kAddressField), std::move(address));
  request.AddField(std::string(protocol::kRegistrationCodeField), std::move(code));
  Task send = request.Send();
  co_await std::move(send);
  // Cleared right after the await, before the outcome is known, so that a refused or failed code
  // can be corrected and tried again.
  verifying = false;
  HideLoading();
  switch (OutcomeOf(request)) {
    case AccountOutcome::Accepted:
      ShowStatus(kDetailsAddressVerified, StatusKind::Success);
      // Set before the code field is emptied, so a change event raised by that would stop at the
      // first test in OnCodeChanged.
      addressVerified = true;
      // Locks the address so the text that was proven is the text that gets registered. ResetForm
      // unlocks it.
      Interactable(addressInput, false);
      Empty(codeInput);
      Interactable(codeInput, false);
      Show(codeInput, false);
      Show(codeStepPanel, false);
      Show(sendCodeButton, false);
      Interactable(sendCodeButton, false);
      Show(resendButton, false);
      Interactable(resendButton, false);
      Show(addressNote, true);
      break;
    case AccountOutcome::Refused:
      ShowStatus(request.reply->message, StatusKind::Error);
      addressVerified = false;
      break;
    case AccountOutcome::Unreadable:
      Debug::LogError(std::string(kDetailsUnreadableLog) + std::to_string(request.replyText().size()) + " bytes",
                      this);
      addressVerified = false;
      break;
    case AccountOutcome::TransportFailed:
      ShowStatus(kDetailsCodeCheckFailed, StatusKind::Error);
      addressVerified = false;
      break;
  }
  // This may be the last of the four conditions to be met, in which case the submit button appears
  // here.
  UpdateSubmitButton();
}

void AccountDetailsScreen::OnPasswordChanged(const std::string& text) {
  // Both flags fall with every edit, because the confirmation was judged against the old password.
  // The delayed comparison is stopped too, or it could set confirmOk later for a password refused
  // below.
  passwordOk = false;
  confirmOk = false;
  if (confirmCheckRoutine) StopCoroutine(confirmCheckRoutine);
  confirmCheckRoutine = Coroutine();
  if (text.empty()) {
    ShowStatus(kDetailsPasswordHint, StatusKind::Info);
  } else if (HasSurroundingSpace(text)) {
    ShowStatus(kPasswordSpacesText, StatusKind::Error);
  } else if (CharacterCount(text) < kRegistrationPasswordMinimum || !MeetsAllPasswordRules(text)) {
    ShowStatus(kDetailsPasswordHint, StatusKind::Error);
  } else {
    passwordOk = true;
    ShowStatus(kDetailsPasswordAccepted, StatusKind::Success);
    // A confirmation typed earlier is compared at once. If it holds P1 and the password is changed
    // to P2, confirmOk is false; editing the password back to P1 makes it true without retyping
    // the confirmation. The result replaces the message shown just above.
    const std::string confirmation = TextOf(confirmInput);
    if (!confirmation.empty()) {
      confirmOk = confirmation == text;
      ShowStatus(confirmOk ? kDetailsConfirmationMatches : kDetailsConfirmationDiffers,
                 confirmOk ? StatusKind::Success : StatusKind::Error);
    }
  }
  UpdateSubmitButton();
}

// Each edit restarts the delay, so the comparison runs only after typing has paused for
// kConfirmCheckSeconds. An emptied field has nothing to compare and refreshes the button at once;
// otherwise ConfirmCheckAfterDelay does so.
void AccountDetailsScreen::OnConfirmChanged(const std::string& text) {
  confirmOk = false;
  if (confirmCheckRoutine) StopCoroutine(confirmCheckRoutine);
  confirmCheckRoutine = Coroutine();
  if (!text.empty())
    confirmCheckRoutine = StartCoroutine(ConfirmCheckAfterDelay());
  else
    UpdateSubmitButton();
}

Task AccountDetailsScreen::ConfirmCheckAfterDelay() {
  co_await WaitForSeconds(kConfirmCheckSeconds);
  // Both texts are read after the wait, so the comparison uses what the fields hold now. If either
  // is empty, confirmOk is false and no message appears.
  const std::string password = TextOf(passwordInput);
  const std::string confirmation = TextOf(confirmInput);
  if (!password.empty() && !confirmation.empty()) {
    confirmOk = password == confirmation;
    ShowStatus(confirmOk ? kDetailsConfirmationMatches : kDetailsConfirmationDiffers,
               confirmOk ? StatusKind::Success : StatusKind::Error);
  } else {
    confirmOk = false;
  }
  UpdateSubmitButton();
}

// The order decides which message the player gets when several checks fail: a mismatch hides a
// short length, which hides the individual rules.
std::optional<std::string_view> AccountDetailsScreen::ValidatePassword(std::string_view password,
                                                                       std::string_view confirmation) {
  if (password != confirmation) return kDetailsPasswordsDiffer;
  if (CharacterCount(password) < kRegistrationPasswordMinimum) return kDetailsPasswordTooShort;
  if (HasSurroundingSpace(password)) return kPasswordSpacesText;
  // Rules count from 1 and their texts from 0, so a failure of rule 1 returns
  // kDetailsRuleTexts[0]. The table needs an entry for every rule up to kPasswordRuleCount.
  for (int rule = 1; rule <= kPasswordRuleCount; ++rule)
    if (!MatchesPasswordRule(rule, password)) return kDetailsRuleTexts[rule - 1];
  return std::nullopt;
}

void AccountDetailsScreen::OnSubmitClicked() {
  // Clicks, the Enter key and engine messages all lead here, so the button's state is tested here
  // and not left to the caller.
  if (!submitButton || !submitButton->IsInteractable()) return;
  if (statusLabel) statusLabel->SetText("");
  const std::string name = Trimmed(TextOf(nameInput));
  const std::string address = Trimmed(TextOf(addressInput));
  const std::string password = TextOf(passwordInput);
  const std::string confirmation = TextOf(confirmInput);
  // The fields are judged again as they stand now, since a flag or text may have changed since the
  // button appeared. The first failure is the one shown; the password is examined only after name
  // and address pass.
  std::optional<std::string_view> failure;
  if (!nameOk)
    failure = kDetailsNameNotAccepted;
  else if (address.empty() || !MatchesAddressPattern(address))
    failure = kDetailsAddressNotValid;
  else if (!addressVerified)
    failure = kDetailsAddressNotVerified;
  else
    failure = ValidatePassword(password, confirmation);
  if (failure) {
    ShowStatus(*failure, StatusKind::Error);
    return;
  }
  if (registering_) return;
  // Hidden so the player cannot leave while the request runs. The guard in RegisterRoutine shows
  // it again.
  Show(backButton, false);
  StartCoroutine(RegisterRoutine(name, address, password, confirmation));
}

Task AccountDetailsScreen::RegisterRoutine(std::string name, std::string address, std::string password,
                                           std::string confirmation) {
  registering_ = true;
  // A local object's destructor runs when the coroutine finishes, throws or has its frame
  // destroyed, so the flag and the button are restored on each of these paths. Without it, a stuck
  // registering_ would block every later submit.
  struct InFlight {
    AccountDetailsScreen& screen;
    // The back button comes back however the request ends.
    ~InFlight() {
      screen.registering_ = false;
      Show(screen.backButton, true);
    }
  } inFlight{*this};
  ShowLoading();
  const std::string url = EndpointUrl() + std::string(protocol::kRegisterSuffix);
  core::ServerRequest<AccountDetailsReply> request(Path(protocol::kRegisterSuffix), Policy());
  LogExchange(request, kDetailsLog);
  request.AddField(std::string(protocol::kNameField), std::move(name));
  request.AddField(std::string(protocol::kAddressField), std::move(address));
  request.AddField(std::string(protocol::kPasswordField), std::move(password));
  request.AddField(std::string(protocol::kConfirmationField), std::move(confirmation));
  Task send = request.Send();
  co_await std::move(send);
  HideLoading();
  Log("registration at " + url + " done");
  switch (OutcomeOf(request)) {
    case AccountOutcome::Accepted:
      ShowStatus(kDetailsRegistered, StatusKind::Success);
      // Started as a separate coroutine so that this one can end now; awaiting it here would keep
      // the guard alive, and the back button hidden, through both waits.
      StartCoroutine(AfterRegisterRoutine());
      break;
    case AccountOutcome::Refused:
      ShowStatus(request.reply->message, StatusKind::Error);
      break;
    case AccountOutcome::Unreadable:
      Debug::LogError(std::string(kDetailsUnreadableLog) + std::to_string(request.replyText().size()) + " bytes",
                      this);
      break;
    case AccountOutcome::TransportFailed:
      ShowStatus(kDetailsRegistrationFailed, StatusKind::Error);
      break;
  }
}

Task AccountDetailsScreen::AfterRegisterRoutine() {
  co_await WaitForSeconds(kAfterRegisterSeconds);
  // Runs before the next status because it blanks the label; the other way round it would erase
  // the returning message. The success message has had the first wait to be read, and the second
  // wait is for this one.
  ResetForm();
  ShowStatus(kDetailsReturning, StatusKind::Success);
  co_await WaitForSeconds(kAfterRegisterSeconds);
  Show(formRoot, false);
  ClearSelection();
  Show(returnPanel, true);
}

void AccountDetailsScreen::OnBackClicked() {
  Show(formRoot, false);
  ClearSelection();
  Show(returnPanel, true);
  ResetForm();
  // Looked up after the return panel is shown, so that a name field inside that panel is already
  // active when it receives the focus. With no home screen or no field, the focus is left cleared.
  HomeScreen* home = FindObjectOfType<HomeScreen>();
  if (home != nullptr && home->nameInput) {
    RichInputField* field = home->nameInput.get();
    FocusField(field);
  }
}

void AccountDetailsScreen::FocusField(RichInputField* field) {
  if (field == nullptr) return;
  if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(field->gameObject());
  field->ActivateInputField();
  // Puts the caret behind existing text; false means the move does not extend a selection.
  field->MoveTextEnd(false);
}

void AccountDetailsScreen::ResetForm() {
  Empty(nameInput);
  Empty(addressInput);
  Empty(passwordInput);
  Empty(confirmInput);
  if (statusLabel) {
    statusLabel->SetText("");
    statusLabel->SetColor(kStatusWhite);
  }
  // Cleared after the four fields are emptied, so nothing their change handlers set survives.
  // Resetting hintShown lets the password hint appear again on the next visit. registering_ is
  // left alone because it belongs to the running request.
  addressVerified = verifying = nameOk = passwordOk = confirmOk = hintShown = false;
  // Undoes the lock that a verified address puts on this field.
  Interactable(addressInput, true);
  Empty(codeInput);
  Interactable(codeInput, true);
  Show(codeInput, false);
  Show(codeStepPanel, false);
  Show(sendCodeButton, false);
  Interactable(sendCodeButton, false);
  Show(resendButton, false);
  Interactable(resendButton, false);
  Interactable(submitButton, false);
  Show(submitButton, false);
}

void AccountDetailsScreen::Update() {
  if (!formRoot || !formRoot->activeInHierarchy()) return;
  EventSystem* events = EventSystem::current();
  if (Input::GetKeyDown(KeyCode::Tab)) {
    // Remembered before ClearSelection, which would otherwise lose the field that Tab starts from.
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    Log(std::string("Tab from ") + (selected ? selected->name : std::string("nothing")));
    ClearSelection();
    // An unset field matches nothing, even when nothing is selected.
    auto is = [selected](const Ref<RichInputField>& field) { return field && selected == field->gameObject(); };
    // The name field is the default, so Tab goes from name to address to password to confirmation
    // and back to name. Starting from the code field, a button or no selection also leads to the
    // name.
    Ref<RichInputField> next = nameInput;
    if (is(nameInput))
      next = addressInput;
    else if (is(addressInput))
      next = passwordInput;
    else if (is(passwordInput))
      next = confirmInput;
    if (next) {
      StartCoroutine(FocusNextFrame(next));
      return;
    }
  } else if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
    // Visibility is tested here because OnSubmitClicked tests only that the button is
    // interactable.
    if (submitButton && submitButton->gameObject()->activeInHierarchy() && submitButton->IsInteractable()) {
      Log("Enter submits");
      OnSubmitClicked();
    }
  }
  // The selection is compared every frame, and hintShown limits this to the first time the
  // password field is selected since the last reset. Without the flag, the status would restart on
  // every frame.
  if (!hintShown && events && passwordInput && events->currentSelectedGameObject() == passwordInput->gameObject()) {
    hintShown = true;
    ShowStatus(kDetailsPasswordHint, StatusKind::Info);
  }
}

Task AccountDetailsScreen::FocusNextFrame(Ref<RichInputField> field) {
  co_await NextFrame();
  // The field may have been destroyed, hidden or disabled during the frame that passed, so it is
  // tested again before taking the focus.
  if (field && field->gameObject()->activeInHierarchy() && field->IsInteractable()) {
    FocusField(field.get());
    Log("focus on " + field->gameObject()->name);
  } else {
    // The name is read only if the reference still holds, because a missing field also ends up in
    // this branch.
    Debug::LogWarning(std::string(kDetailsLog) + "cannot focus " +
                          (field ? field->gameObject()->name : "a missing field"),
                      this);
  }
}

}  // namespace tessivane::startup
