/*
 * Small text helpers: trimming, ASCII case folding and filling numbered placeholders. The trims
 * return views into the caller's text, valid only while that text lives, whereas the lowering and
 * filling functions build new strings.
 */
#include "engine/platform/TextTools.h"

#include <algorithm>

namespace engine {
namespace {

// Replaces "{0}" to "{9}" in a single pass, so braces inside an inserted argument are not
// expanded. With two arguments, "{1}" is replaced but "{2}" stays as written.
template <class Args>
std::string FillFrom(std::string_view format, const Args& args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
        format[i + 1] <= '9' && static_cast<std::size_t>(format[i + 1] - '0') < args.size()) {
      out += args.begin()[format[i + 1] - '0'];
      // Skips the digit and closing brace; the loop's own step passes the opening one.
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

}  // namespace

std::string_view TrimStart(std::string_view text, std::string_view characters) {
  const std::size_t first = text.find_first_not_of(characters);
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view TrimEnd(std::string_view text, std::string_view characters) {
  const std::size_t last = text.find_last_not_of(characters);
  // The index is of the last kept character, hence the + 1: "ab  " trimmed of spaces finds 1 and
  // keeps 2.
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view Trim(std::string_view text, std::string_view characters) {
  return TrimEnd(TrimStart(text, characters), characters);
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::string FillIndexed(std::string_view format, std::initializer_list<std::string_view> args) {
  return FillFrom(format, args);
}

std::string FillIndexed(std::string_view format, std::span<const std::string> args) {
  return FillFrom(format, args);
}

}  // namespace engine
