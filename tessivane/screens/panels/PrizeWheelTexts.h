#pragma once
// The prize wheel's marker count and prize colours, which the content and the tests share.

#include <string_view>

namespace tessivane::panels {

// The markers light by wheel progress counted down from this slot count.
inline constexpr int kWheelMarkerSlots = 6;
inline constexpr std::string_view kWheelFirstPrizeColour = "#F8D90D";
inline constexpr std::string_view kWheelSecondPrizeColour = "#17FAFF";
inline constexpr std::string_view kWheelThirdPrizeColour = "#7CFC5A";

}  // namespace tessivane::panels
