/*
 * Copies the format from left to right and never rescans an inserted value, so braces inside a
 * value stay literal. Surplus values are dropped.
 */
#include "tessivane/core/TextFormat.h"

namespace tessivane::core {

std::string FillPlaceholders(std::string_view format, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(format.size() + 16);
  auto next = values.begin();
  std::size_t at = 0;
  while (at < format.size()) {
    const std::size_t found = format.find("{}", at);
    if (found == std::string_view::npos || next == values.end()) {
      out.append(format.substr(at));
      break;
    }
    out.append(format.substr(at, found - at));
    out.append(*next++);
    at = found + 2;
  }
  return out;
}

}  // namespace tessivane::core
