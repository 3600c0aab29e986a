#pragma once
// Texts of the password change panel that the tests compare.

#include <string_view>

namespace tessivane::panels {

inline constexpr std::string_view kPasswordMissingText = "Please fill in all three fields.";
inline constexpr std::string_view kPasswordWeakText =
    "The new password needs at least 8 characters, with a lower-case letter, an upper-case letter, a digit "
    "and a symbol.";
inline constexpr std::string_view kPasswordMismatchText = "The new passwords do not match.";
// Logged without the reply: it may echo the passwords.
inline constexpr std::string_view kPasswordUnreadableLog = "Password change: the reply could not be read";

}  // namespace tessivane::panels
