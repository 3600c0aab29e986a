#pragma once
// The rules the account screens test locally before anything is sent: the contact address pattern,
// the account name pattern, the four password rules and the code-cleaning pattern. The sandbox's
// account server applies the same rules, so a form the client lets through is one it accepts.

#include <regex>
#include <string>
#include <string_view>

#include "engine/platform/TextTools.h"

namespace tessivane::startup {

// Fewest characters of a new password on the new-password form and on the registration form.
inline constexpr std::size_t kResetPasswordMinimum = 8;
inline constexpr std::size_t kRegistrationPasswordMinimum = 4;
inline constexpr std::size_t kNameMinimum = 3;
inline constexpr std::size_t kCodeLength = 6;
inline constexpr int kPasswordRuleCount = 4;

// The contact address pattern matches the whole text; the name pattern allows letters, digits, '_'
// and '-', 3 to 20 characters; password rule 1 wants a lower-case letter, 2 an upper-case letter, 3 a
// digit, 4 a character that is neither a letter, a digit nor white space (each found anywhere in the
// text). CleanCode drops what a code cannot hold (anything but ASCII letters and digits).

namespace detail {

// std::regex on bytes: every pattern here is about ASCII classes, and UTF-8 continuation bytes never
// look like ASCII, so multi-byte characters only ever count as "other".
inline const std::regex& AddressRegex() {
  static const std::regex pattern(R"(^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,}$)");
  return pattern;
}
inline const std::regex& NameRegex() {
  static const std::regex pattern(R"(^[A-Za-z0-9_-]{3,20}$)");
  return pattern;
}
inline const std::regex& RuleRegex(int rule) {
  static const std::regex rules[kPasswordRuleCount] = {std::regex("[a-z]"), std::regex("[A-Z]"),
                                                       std::regex("[0-9]"), std::regex(R"([^A-Za-z0-9\s])")};
  return rules[rule - 1];
}

inline bool IsSpace(char c) { return engine::kAsciiWhiteSpace.find(c) != std::string_view::npos; }

}  // namespace detail

inline bool MatchesAddressPattern(std::string_view address) {
  return std::regex_match(address.begin(), address.end(), detail::AddressRegex());
}

inline bool MatchesNamePattern(std::string_view name) {
  return std::regex_match(name.begin(), name.end(), detail::NameRegex());
}

inline bool MatchesPasswordRule(int rule, std::string_view password) {
  if (rule < 1 || rule > kPasswordRuleCount) return false;
  return std::regex_search(password.begin(), password.end(), detail::RuleRegex(rule));
}

inline bool MeetsAllPasswordRules(std::string_view password) {
  for (int rule = 1; rule <= kPasswordRuleCount; ++rule)
    if (!MatchesPasswordRule(rule, password)) return false;
  return true;
}

inline std::string CleanCode(std::string_view text) {
  std::string out;
  for (char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
  return out;
}

inline std::string Trimmed(std::string_view text) { return std::string(engine::Trim(text)); }

// The sign-in trims what is typed, so a password set with white space at either end could never be
// typed again: the forms that set one refuse it, and so does the server.
inline bool HasSurroundingSpace(std::string_view password) {
  return !password.empty() && (detail::IsSpace(password.front()) || detail::IsSpace(password.back()));
}

inline std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace tessivane::startup
