#pragma once
// The single-request panel's wire name.

#include <string_view>

namespace tessivane::panels::protocol {

// Acknowledges the notice the gated launcher's panel shows; it turns the feature flag off.
inline constexpr std::string_view kNoticeAcknowledgePath = "/panels/notice/acknowledge";

}  // namespace tessivane::panels::protocol
