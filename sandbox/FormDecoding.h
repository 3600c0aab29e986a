#pragma once
// Decoding of URL-encoded form bodies and query strings, keeping the fields in order.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sandbox {

// '+' is a space and %XX a byte; none for a broken escape.
std::optional<std::string> DecodeComponent(std::string_view text);
// "a=1&b=2" in order; a field without '=' has an empty value. None when any part is malformed.
std::optional<std::vector<std::pair<std::string, std::string>>> DecodeForm(std::string_view body);

}  // namespace sandbox
