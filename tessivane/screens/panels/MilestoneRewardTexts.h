#pragma once
// Texts and child paths of the milestone reward screen that the content and the tests share.

#include <string_view>

namespace tessivane::panels {

inline constexpr std::string_view kMilestoneNoCalendarText =
    "Milestone rewards: the player data holds no check-in calendar";
// The day cell's children, by path under the cell.
inline constexpr std::string_view kMilestoneDayLabelPath = "Day";
inline constexpr std::string_view kMilestoneDayMarkPath = "Mark";

}  // namespace tessivane::panels
