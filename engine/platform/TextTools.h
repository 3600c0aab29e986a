#pragma once
// Small ASCII text tools for protocol words, file contents and typed fields: trimming by a set of
// characters, lower-casing, case-insensitive comparison and "{0}"-style placeholder filling. Case mapping
// of whole UTF-8 text is TextCase's; Unicode white space is CharClass's.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The six white-space characters of the C locale.
inline constexpr std::string_view kAsciiWhiteSpace = " \t\n\v\f\r";

// `text` without the leading and trailing characters found in `characters`.
std::string_view Trim(std::string_view text, std::string_view characters = kAsciiWhiteSpace);
std::string_view TrimStart(std::string_view text, std::string_view characters = kAsciiWhiteSpace);
std::string_view TrimEnd(std::string_view text, std::string_view characters = kAsciiWhiteSpace);

// 'A' to 'Z' lowered; every other byte, UTF-8 ones included, kept.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string AsciiLower(std::string_view text);
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

// Replaces "{0}" to "{9}" with args[i] in one pass, so an argument that itself holds a placeholder is
// written as it is. A placeholder without an argument, and any other brace, stays as text.
std::string FillIndexed(std::string_view format, std::initializer_list<std::string_view> args);
std::string FillIndexed(std::string_view format, std::span<const std::string> args);

}  // namespace engine
