#pragma once
// Texts of the category release panel that the tests compare.

#include <string_view>

#include "tessivane/core/request/ServerRequest.h"

namespace tessivane::panels {

inline constexpr std::string_view kReleaseSlotLockedText = "This slot opens with the special pass.";
inline constexpr std::string_view kReleaseRequestFailedText = core::kTransportFailureMessage;
inline constexpr std::string_view kReleaseSucceededText = "Categories released.";
inline constexpr std::string_view kReleaseNoItemText = "You need a release scroll for each category.";

}  // namespace tessivane::panels
