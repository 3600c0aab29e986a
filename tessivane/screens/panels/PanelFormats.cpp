#include "tessivane/screens/panels/PanelFormats.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>

#include "tessivane/core/services/FeedScreen.h"

namespace tessivane::panels {

namespace {

// Server dates: how a date that reads as one is shown (strftime, C locale).
constexpr const char* kServerDatePattern = "%Y-%m-%d %H:%M";

}  // namespace

std::string FormatServerDate(std::string_view text) {
  const std::optional<core::FeedTimestamp> stamp = core::FeedScreen::ParseTimestamp(text);
  if (!stamp) return std::string(text);
  std::tm parts{};
  parts.tm_year = static_cast<int>(stamp->day.year()) - 1900;
  parts.tm_mon = static_cast<int>(static_cast<unsigned>(stamp->day.month())) - 1;
  parts.tm_mday = static_cast<int>(static_cast<unsigned>(stamp->day.day()));
  parts.tm_hour = stamp->hour;
  parts.tm_min = stamp->minute;
  parts.tm_sec = stamp->second;
  char buffer[64];
  const std::size_t length = std::strftime(buffer, sizeof buffer, kServerDatePattern, &parts);
  return std::string(buffer, length);
}

std::string FormatAmount(int value) {
  const bool negative = value < 0;
  // Through 64 bits: the smallest int has no positive counterpart.
  std::string digits = std::to_string(negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return negative ? "-" + grouped : grouped;
}

}  // namespace tessivane::panels
