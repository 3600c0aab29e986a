/*
 * Expands numeric placeholders in a label's format string in one left-to-right pass. The scan
 * copies ordinary bytes, and each placeholder it accepts is handed to a number writer that appends
 * to the same output string. Text that fails any check is copied unchanged, so malformed input
 * never raises an error.
 */
#include "engine/text/TextFormat.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

constexpr int kMaxArguments = 8;
constexpr int kMaxPlaces = 15;

void AppendNumber(std::string& out, float value, int places) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "Infinity" : "-Infinity";
    return;
  }
  char buffer[128];
  // The longest output, a 39-digit float with 15 places, is far below 128 characters, so r.ec goes
  // unchecked.
  std::to_chars_result r = places < 0
                               ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                               : std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                               std::chars_format::fixed, places);
  std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
  // Rounding can leave a bare sign: -0.001 with 2 places gives "-0.00", written as "0.00".
  if (!text.empty() && text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos)
    text.remove_prefix(1);
  out += text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FormatNumbers(std::string_view format, std::span<const float> args) {
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    // {i} or {i:d} or {i:dd}
    if (c == '{' && i + 2 < format.size() && IsDigit(format[i + 1])) {
      int index = format[i + 1] - '0';
      std::size_t j = i + 2;
      int places = -1;
      if (format[j] == ':') {
        std::size_t k = j + 1;
        int value = 0, digits = 0;
        // Reading stops after two digits, so "{0:123}" meets '3' instead of '}' and stays text.
        while (k < format.size() && IsDigit(format[k]) && digits < 2) {
          value = value * 10 + (format[k] - '0');
          ++k;
          ++digits;
        }
        if (digits > 0 && value <= kMaxPlaces) {
          places = value;
          j = k;
        }
      }
      if (j < format.size() && format[j] == '}' && (format[i + 2] == '}' || places >= 0) && index < kMaxArguments &&
          static_cast<std::size_t>(index) < args.size()) {
        AppendNumber(out, args[static_cast<std::size_t>(index)], places);
        i = j + 1;
        continue;
      }
    }
    // Only this one byte is consumed, so "{{0}" still expands its inner placeholder.
    out += c;
    ++i;
  }
  return out;
}

}  // namespace engine
