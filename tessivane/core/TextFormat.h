#pragma once
// Fills the "{}" placeholders of the client's fixed format texts, in order, with decimal integers
// (invariant culture) or texts. A placeholder without a value stays as it is.

#include <initializer_list>
#include <string>
#include <string_view>

namespace tessivane::core {

std::string FillPlaceholders(std::string_view format, std::initializer_list<std::string_view> values);

inline std::string FillPlaceholder(std::string_view format, int value) {
  const std::string text = std::to_string(value);
  return FillPlaceholders(format, {text});
}

}  // namespace tessivane::core
