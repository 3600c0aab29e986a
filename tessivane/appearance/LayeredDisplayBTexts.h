#pragma once
// Display B's plain-item tooltip texts, which the display tests compare.

#include <string_view>

namespace tessivane::appearance {

// Display B's plain-item tooltip: normalised key, count, normalised key again, the count suffix
// (empty for a single item).
inline constexpr std::string_view kItemTooltipFormatB = "<b>{}</b>\nCount: {}\nYour {}{}";
inline constexpr std::string_view kCountSuffixB = " stack";
inline constexpr std::string_view kThirdValueFormatB = "\nRank: {}";

}  // namespace tessivane::appearance
