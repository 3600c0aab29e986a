#pragma once
// The sign-in scene (tessivane::core::kHomeScene, which the session check and sign-out load too):
// the home screen's sign-in panel with its links, the registration form as its first side panel and
// the new-password form as its second, each with a way back to the sign-in panel.

#include <string_view>

namespace content::startup {

// Object names the scenario driver and tests find.
inline constexpr std::string_view kSignInPanelName = "SignInPanel";
inline constexpr std::string_view kSignInNameField = "SignInPanel/NameInput";
inline constexpr std::string_view kSignInPasswordField = "SignInPanel/PasswordInput";
inline constexpr std::string_view kSignInSubmitButton = "SignInPanel/SubmitButton";
inline constexpr std::string_view kRegistrationPanelName = "RegistrationPanel";
inline constexpr std::string_view kPasswordPanelName = "PasswordPanel";

void RegisterSignInScene();

}  // namespace content::startup
