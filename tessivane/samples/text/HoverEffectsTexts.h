#pragma once
// The hover samples' log lines and link popups, which their tests compare.

#include <string_view>

namespace tessivane::samples {

inline constexpr std::string_view kHoverEnterText = "HoverRecolourer: the pointer entered the label";
inline constexpr std::string_view kHoverExitText = "HoverRecolourer: the pointer left the label";
inline constexpr std::string_view kPopupTextA = "You are over the first link.";
inline constexpr std::string_view kPopupTextB = "You are over the second link.";

}  // namespace tessivane::samples
