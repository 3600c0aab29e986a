#pragma once
// The wire protocol of the sign-in and account screens, shared with the sandbox's account routes:
// endpoint paths, suffixes, form field names and JSON members. None of these requests carries the
// session value.
//
// The reply records' JSON members are their field names (SignInReply, AccountFormReply,
// AccountDetailsReply).

#include <string_view>

namespace tessivane::startup::protocol {

// The account endpoint: sign-in and registration requests append their suffix to it.
inline constexpr std::string_view kAccountPath = "/account";
inline constexpr std::string_view kSignInSuffix = "/sign-in";
inline constexpr std::string_view kCheckNameSuffix = "/check-name";
inline constexpr std::string_view kCheckAddressSuffix = "/check-address";
inline constexpr std::string_view kSendCodeSuffix = "/send-code";
inline constexpr std::string_view kVerifyCodeSuffix = "/verify-code";
inline constexpr std::string_view kRegisterSuffix = "/register";

// The new-password form's three requests.
inline constexpr std::string_view kPasswordSendCodePath = "/account/password/send-code";
inline constexpr std::string_view kPasswordVerifyCodePath = "/account/password/verify-code";
inline constexpr std::string_view kPasswordResetPath = "/account/password/reset";

// --- form fields ---
inline constexpr std::string_view kNameField = "name";
inline constexpr std::string_view kPasswordField = "password";
// The contact address: one name in every account request.
inline constexpr std::string_view kAddressField = "address";
// The new-password form's code, and the registration's (a field of its own).
inline constexpr std::string_view kCodeField = "code";
inline constexpr std::string_view kRegistrationCodeField = "registrationCode";
inline constexpr std::string_view kNewPasswordField = "newPassword";
inline constexpr std::string_view kConfirmationField = "confirmation";

}  // namespace tessivane::startup::protocol
