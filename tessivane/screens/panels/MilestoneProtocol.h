#pragma once
// The milestone rewards screen's wire names.

#include <string_view>

namespace tessivane::panels::protocol {

// The form: the session field, then the slot (0 to 5) in decimal.
inline constexpr std::string_view kMilestoneClaimPath = "/panels/milestones/claim";
inline constexpr std::string_view kMilestoneSlotField = "slot";

}  // namespace tessivane::panels::protocol
