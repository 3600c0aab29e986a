#include "tessivane/screens/panels/ProfileTexts.h"

#include <cmath>
#include <cstdio>

namespace tessivane::panels {

namespace {

// Whole numbers shown with a thousands separator every three digits ("12,345").
constexpr char kGroupedNumberSeparator = ',';
// Rates: one decimal, then the suffix ("52.5%").
constexpr int kProfileRateDecimals = 1;
constexpr std::string_view kProfileRateSuffix = "%";

}  // namespace

std::string FormatGroupedNumber(int32_t value) {
  // Through 64 bits, so the lowest 32-bit value has a magnitude too.
  const int64_t wide = value;
  const std::string digits = std::to_string(wide < 0 ? -wide : wide);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += kGroupedNumberSeparator;
    text += digits[i];
  }
  return wide < 0 ? "-" + text : text;
}

std::string FormatRate(float rate) {
  if (!std::isfinite(rate)) rate = 0.0f;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", kProfileRateDecimals, static_cast<double>(rate));
  return std::string(buffer) + std::string(kProfileRateSuffix);
}

}  // namespace tessivane::panels
