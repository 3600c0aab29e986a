#pragma once
// The strength rules of a new account password, shared by the password change panel and the server:
// a minimum length in characters and four patterns, each matched anywhere in the password, in order.

#include <array>
#include <cstddef>
#include <regex>
#include <string>
#include <string_view>

#include "engine/platform/TextTools.h"

namespace tessivane::panels {

inline constexpr std::size_t kPasswordMinimumLength = 8;
inline constexpr std::array<std::string_view, 4> kPasswordPatterns = {"[a-z]", "[A-Z]", "[0-9]", "[^A-Za-z0-9]"};

// Characters (code points) of UTF-8 text.
inline std::size_t PasswordLength(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

inline bool MatchesPasswordPatterns(std::string_view password) {
  for (std::string_view pattern : kPasswordPatterns) {
    const std::regex expression{std::string(pattern)};
    if (!std::regex_search(password.begin(), password.end(), expression)) return false;
  }
  return true;
}

inline bool IsStrongPassword(std::string_view password) {
  return PasswordLength(password) >= kPasswordMinimumLength && MatchesPasswordPatterns(password);
}

// White space trimmed at both ends.
inline std::string TrimmedPasswordInput(std::string_view text) { return std::string(engine::Trim(text)); }

}  // namespace tessivane::panels
