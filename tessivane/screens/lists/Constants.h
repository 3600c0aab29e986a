#pragma once
// Fixed texts of the list and feed screens.

#include <string_view>

#include "tessivane/screens/shared/Constants.h"

namespace tessivane::lists {

// --- selection panel ---
inline constexpr std::string_view kSelectionDefaultColour = "#FFFFFF";
inline constexpr std::string_view kSelectionColourLogText = "SelectionPanel: chosen colour ";

}  // namespace tessivane::lists
