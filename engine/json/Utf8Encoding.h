#pragma once
// The UTF-8 encoder every module shares: the JSON reader's escapes, the label's characters and typed
// text all write code points through it. It sits here because the JSON module is the lowest one.

#include <string>

namespace engine {

// Appends the UTF-8 form of a code point; a surrogate or a value past U+10FFFF becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t code);

}  // namespace engine
