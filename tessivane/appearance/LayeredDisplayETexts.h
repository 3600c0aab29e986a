#pragma once
// Display E's plain-item tooltip and warning, which the display tests compare.

#include <string_view>

namespace tessivane::appearance {

// Display E's plain-item tooltip: the normalised key, then the amount.
inline constexpr std::string_view kItemTooltipFormatE = "<b>{}</b>\nAmount: {}";
inline constexpr std::string_view kUnknownKindWarningE = "LayeredDisplayE: unrecognised item category: ";

}  // namespace tessivane::appearance
