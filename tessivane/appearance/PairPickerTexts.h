#pragma once
// The pair picker's limit message, which its tests compare.

#include <string_view>

namespace tessivane::appearance {

inline constexpr std::string_view kPairPickerLimitText = "You can pick at most two.";

}  // namespace tessivane::appearance
