#pragma once
// Case mapping of UTF-8 text in the invariant culture, the one culture the client uses: code point by
// code point with the Unicode simple mappings (ICU), so "Éclair" lowers to "éclair" and a text keeps
// its number of code points. Bytes that are not well-formed UTF-8 are kept as they are.

#include <string>
#include <string_view>

namespace engine {

class TextCase {
 public:
  static std::string ToLower(std::string_view text);
  static std::string ToUpper(std::string_view text);
  // The first code point upper-cased, the rest unchanged.
  static std::string UpperFirst(std::string_view text);
  // The first code point upper-cased and the rest lower-cased.
  static std::string UpperFirstLowerRest(std::string_view text);
};

}  // namespace engine
