#pragma once
// AccountFormScreen: sets a new password in three steps on one panel: the contact address asks the
// server for a code, the six-character code is checked as soon as it is typed, then the new password
// goes with the address and the code. Its requests carry no session value and skip the reply check;
// every outcome shows in its own status label, which empties 2.5 seconds after the last text.
//
// Choices where the design is silent or unsound:
// - Codes and passwords never reach the log; the address and the server's replies do.
// - A code rewritten by the cleaning pattern is checked once, by the handler run for the clean text.
// - Without an overlay the requests still run, without the loading indicator.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichInputField.h"
#include "tessivane/startup/AccountTexts.h"

namespace tessivane::startup {

class AccountFormScreen : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RichInputField> addressInput;
  engine::Ref<engine::RichInputField> codeInput;
  engine::Ref<engine::RichInputField> passwordInput;
  engine::Ref<engine::Button> sendCodeButton;
  engine::Ref<engine::Button> resendButton;
  engine::Ref<engine::Button> submitButton;
  engine::Ref<engine::Button> startOverButton;
  engine::Ref<engine::GameObject> codeStepPanel;
  engine::Ref<engine::GameObject> passwordStepPanel;
  engine::Ref<engine::RichText> statusLabel;
  std::string address;
  bool verifying = false;
  std::string code;
  engine::Coroutine statusClearRoutine;

  static std::string SendCodeUrl();
  static std::string VerifyCodeUrl();
  static std::string ResetPasswordUrl();

  void Start() override;

  void OnSendCodeClicked();
  void OnResendClicked();
  void OnSubmitClicked();
  void OnStartOverClicked();
  void OnCodeChanged(const std::string& text);
  void OnPasswordChanged(const std::string& text);

  void ShowStatus(std::string_view text, engine::Color colour);
  void ShowError(std::string_view text) { ShowStatus(text, kStatusRed); }
  void ShowInfo(std::string_view text) { ShowStatus(text, kStatusCyan); }
  void ShowSuccess(std::string_view text) { ShowStatus(text, kStatusGreen); }
  static bool IsStrongPassword(std::string_view password);
  static bool IsValidAddress(std::string_view address);
  void ResetForm();

  engine::Task SendCodeRoutine(bool resend);
  engine::Task VerifyCodeRoutine(std::string code);
  engine::Task ResetPasswordRoutine(std::string password);
  engine::Task ClearStatusAfter(float seconds);
  engine::Task ResetFormAfter(float seconds);

  ENGINE_MESSAGES(AccountFormScreen, engine::MonoBehaviour, ENGINE_MESSAGE(OnSendCodeClicked),
                  ENGINE_MESSAGE(OnResendClicked), ENGINE_MESSAGE(OnSubmitClicked),
                  ENGINE_MESSAGE(OnStartOverClicked), ENGINE_MESSAGE(ResetForm))

 private:
  void Log(std::string_view text) const;
  void LogError(std::string_view text) const;
  void HideLoading() const;
  void ShowLoading() const;
};

}  // namespace tessivane::startup
