#pragma once
// AccountDetailsScreen: the registration form, beside the home screen in the sign-in scene. The name
// and the address are checked with the server when their fields are left, the address is proven with
// a code the server sends to it, the password rules and the confirmation are checked locally, and the
// submit button shows only when all four hold. Tab moves between the four fields, Enter submits.
// Leaving the form hides it and shows `returnPanel`; no scene is loaded.
//
// Choices where the design is silent or unsound:
// - Every reply is read inside a guard. An unreadable reply logs an error and ends the request as a
//   failure would, so a code check never stays marked in flight and the back button always returns.
// - One registration at a time: a submit while one is in flight sends nothing.
// - Codes and passwords never reach the log.

#include <optional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichInputField.h"
#include "tessivane/startup/AccountTexts.h"

namespace tessivane::startup {

enum class StatusKind { Info = 0, Success = 1, Error = 2 };

class AccountDetailsScreen : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> formRoot;
  engine::Ref<engine::GameObject> returnPanel;
  engine::Ref<engine::RichInputField> nameInput;
  engine::Ref<engine::RichInputField> addressInput;
  engine::Ref<engine::RichInputField> passwordInput;
  engine::Ref<engine::RichInputField> confirmInput;
  engine::Ref<engine::RichText> statusLabel;
  engine::Ref<engine::Button> submitButton;
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::Button> sendCodeButton;
  engine::Ref<engine::Button> resendButton;
  engine::Ref<engine::GameObject> codeStepPanel;
  engine::Ref<engine::RichInputField> codeInput;
  engine::Ref<engine::Component> addressNote;
  engine::Coroutine statusRoutine;
  engine::Coroutine confirmCheckRoutine;
  bool addressVerified = false;
  bool verifying = false;
  bool nameOk = false;
  bool passwordOk = false;
  bool confirmOk = false;
  bool hintShown = false;

  static std::string EndpointUrl();
  static engine::Color ColourOf(StatusKind kind);

  void Start() override;
  void Update() override;

  void OnNameEndEdit(const std::string& text);
  void OnAddressEndEdit(const std::string& text);
  void OnPasswordChanged(const std::string& text);
  void OnConfirmChanged(const std::string& text);
  void OnCodeChanged(const std::string& text);
  void OnSubmitClicked();
  void OnBackClicked();
  void OnSendCodeClicked();
  void OnResendClicked();

  void ShowStatus(std::string_view text, StatusKind kind);
  void UpdateSubmitButton();
  // The first failing check's text, or none when the password and confirmation pass.
  static std::optional<std::string_view> ValidatePassword(std::string_view password, std::string_view confirmation);
  void ResetForm();
  static void DisableNavigation(engine::Selectable* control);

  engine::Task CheckNameRoutine(std::string name);
  engine::Task CheckAddressRoutine(std::string address);
  engine::Task SendCodeRoutine(std::string address, bool resend);
  engine::Task VerifyCodeRoutine(std::string address, std::string code);
  engine::Task RegisterRoutine(std::string name, std::string address, std::string password,
                               std::string confirmation);
  engine::Task StatusRoutine(std::string text, StatusKind kind);
  engine::Task ConfirmCheckAfterDelay();
  engine::Task FocusNextFrame(engine::Ref<engine::RichInputField> field);
  engine::Task AfterRegisterRoutine();

  bool registering() const noexcept { return registering_; }

  ENGINE_MESSAGES(AccountDetailsScreen, engine::MonoBehaviour, ENGINE_MESSAGE(OnSubmitClicked),
                  ENGINE_MESSAGE(OnBackClicked), ENGINE_MESSAGE(OnSendCodeClicked), ENGINE_MESSAGE(OnResendClicked),
                  ENGINE_MESSAGE(ResetForm))

 private:
  void Log(std::string_view text) const;
  void FocusField(engine::RichInputField* field);

  bool registering_ = false;
};

}  // namespace tessivane::startup
