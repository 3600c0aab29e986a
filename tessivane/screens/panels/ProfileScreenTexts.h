#pragma once
// Texts of the player profile screen that the tests compare.

#include <string_view>

namespace tessivane::panels {

inline constexpr std::string_view kProfileStatsLabel = "Profile stats";
inline constexpr std::string_view kProfileNoCharacterPrefabError =
    "Profile: the character prefab is not set; no character is shown.";

}  // namespace tessivane::panels
