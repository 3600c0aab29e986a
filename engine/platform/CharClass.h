#pragma once
// Unicode character classes of the invariant culture (ICU), for filters of typed text and for
// trimming: the same answers for every script, not only ASCII.

#include <string>
#include <string_view>

namespace engine {

class CharClass {
 public:
  // A letter of any of the five letter categories (Lu, Ll, Lt, Lm, Lo).
  static bool IsLetter(char32_t c);
  // A decimal digit of any script (Nd).
  static bool IsDecimalDigit(char32_t c);
  static bool IsLetterOrDigit(char32_t c) { return IsLetter(c) || IsDecimalDigit(c); }
  // The Unicode White_Space property: spaces of every kind, tabs, line and paragraph breaks.
  static bool IsWhiteSpace(char32_t c);
  // The UTF-8 text without white space at either end. Bytes that are not well-formed UTF-8 are kept.
  static std::string Trim(std::string_view utf8);
};

}  // namespace engine
