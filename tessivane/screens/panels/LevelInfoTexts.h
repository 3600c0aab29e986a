#pragma once
// Texts of the level-info popup that the tests compare.

#include <string_view>

namespace tessivane::panels {

inline constexpr std::string_view kLevelInfoNoStoreWarning =
    "LevelInfoPopup: no player-data store; the level is not shown.";

}  // namespace tessivane::panels
