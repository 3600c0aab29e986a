#pragma once
// Log texts of the toggle widget that the tests compare.

#include <string_view>

namespace tessivane::panels {

inline constexpr std::string_view kToggleClickPrefix = "ToggleWidget: clicked ";
inline constexpr std::string_view kToggleEnterPrefix = "ToggleWidget: pointer entered ";
inline constexpr std::string_view kToggleExitPrefix = "ToggleWidget: pointer left ";

}  // namespace tessivane::panels
