#pragma once
// Log texts of the player-data watcher and the deferred panel opener that the tests compare.

#include <string_view>

namespace tessivane::panels {

inline constexpr std::string_view kWatcherNoStoreText = "PlayerDataWatcher: waiting for the player-data store.";
inline constexpr std::string_view kWatcherNoLabelsError =
    "PlayerDataWatcher: a balance label is not set; nothing drawn.";
inline constexpr std::string_view kOpenerNoHostText =
    "DeferredPanelOpener: no popup host in the scene; popup not opened.";

}  // namespace tessivane::panels
