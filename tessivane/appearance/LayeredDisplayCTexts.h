#pragma once
// The preview card's (display C) own tooltip texts, which the card tests compare.

#include <string_view>

namespace tessivane::appearance {

// Preview card (display C): its own category suffix and first-value line of the tooltip.
inline constexpr std::string_view kPreviewCardCategorySuffix = " look";
inline constexpr std::string_view kPreviewCardFirstValueFormat = "\nPower: {}";

}  // namespace tessivane::appearance
