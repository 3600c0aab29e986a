#pragma once
// UTF-8 <-> UTF-32 for typed text and text fields. Malformed bytes decode to U+FFFD, one per bad byte,
// so broken input never stops a field; code points outside Unicode encode as U+FFFD.

#include <string>
#include <string_view>

#include "engine/json/Utf8Encoding.h"

namespace engine::detail {

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
using engine::AppendUtf8;

}  // namespace engine::detail
