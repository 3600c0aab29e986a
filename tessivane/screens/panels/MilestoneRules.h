#pragma once
// The milestone slots' rule, shared with the server: six slots; slots 0 to 4 unlock at a fixed number
// of checked-in days, the sixth at the number of days of the period.

#include <array>
#include <cstdint>

namespace tessivane::panels {

inline constexpr int kMilestoneSlotCount = 6;
inline constexpr std::array<int32_t, 5> kMilestoneThresholds = {3, 7, 14, 21, 25};

// The number of checked-in days slot `slot` needs, with `thresholds` for slots 0 to 4 and `dayCount`
// for the last one; -1 for a slot out of range.
constexpr int32_t MilestoneThreshold(const std::array<int32_t, 5>& thresholds, int slot, int32_t dayCount) {
  if (slot < 0 || slot >= kMilestoneSlotCount) return -1;
  return slot == kMilestoneSlotCount - 1 ? dayCount : thresholds[static_cast<std::size_t>(slot)];
}

}  // namespace tessivane::panels
