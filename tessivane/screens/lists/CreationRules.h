#pragma once
// The rules of a new character that the creation panel and the server both apply: which characters a
// name may hold, its length, the kinds to choose from and the colour text.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/input/Utf8.h"
#include "engine/platform/CharClass.h"
#include "tessivane/core/Protocol.h"

namespace tessivane::lists {

// Lengths count characters (code points), not bytes.
inline constexpr std::size_t kNameMinChars = 3;
inline constexpr std::size_t kNameMaxChars = 15;
// The symbols a name may hold besides letters and decimal digits of any script.
inline constexpr std::u32string_view kNameSymbols = U"!#$&*+-.@_";
// The kinds are the restricted categories: the first five category texts.
inline constexpr std::size_t kCreationKindCount = 5;
// The flag value every creation request carries.
inline constexpr int kCreationFlagValue = 1;

inline bool IsAllowedNameChar(char32_t c) {
  return engine::CharClass::IsLetterOrDigit(c) || kNameSymbols.find(c) != std::u32string_view::npos;
}

// A trimmed name of kNameMinChars to kNameMaxChars allowed characters.
inline bool IsValidName(std::string_view name) {
  const std::u32string chars = engine::detail::DecodeUtf8(name);
  return chars.size() >= kNameMinChars && chars.size() <= kNameMaxChars &&
         std::all_of(chars.begin(), chars.end(), IsAllowedNameChar);
}

inline bool IsCreationKind(std::string_view kind) {
  const auto& texts = core::protocol::kSkillCategoryTexts;
  return std::find(texts.begin(), texts.begin() + kCreationKindCount, kind) != texts.begin() + kCreationKindCount;
}

// A colour as the swatch picker reports it: "#" and six hexadecimal digits.
inline bool IsColourText(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return false;
  return std::all_of(text.begin() + 1, text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  });
}

}  // namespace tessivane::lists
