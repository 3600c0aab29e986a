#pragma once
// The password change panel's wire names.

#include <string_view>

namespace tessivane::panels::protocol {

// Changes the session's account password: the current one, then the new one.
inline constexpr std::string_view kPasswordChangePath = "/account/password/change";
inline constexpr std::string_view kOldPasswordField = "oldPassword";
inline constexpr std::string_view kNewPasswordField = "newPassword";

}  // namespace tessivane::panels::protocol
