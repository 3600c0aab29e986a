#pragma once
// Texts of the rank header that the tests compare.

#include <string_view>

namespace tessivane::panels {

inline constexpr std::string_view kRankTopText = "Top level of this rank";
inline constexpr std::string_view kRankFinalText = "Final rank reached";

}  // namespace tessivane::panels
