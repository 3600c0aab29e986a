#pragma once
// Log texts of the single-request panel and the gated popup launcher that the tests compare.

#include <string_view>

namespace tessivane::panels {

inline constexpr std::string_view kSingleRequestNoButtonError = "SingleRequestPanel: the action button is not set.";
inline constexpr std::string_view kGatedLauncherNoStoreWarning =
    "GatedPopupLauncher: no player-data store at start; the launcher stays hidden.";

}  // namespace tessivane::panels
