#pragma once
// Texts of the overlay and the settings panel that the tests compare.

#include <string_view>

namespace tessivane::core {

inline constexpr std::string_view kNoOverlayWarning = "Overlay: no overlay to show the message.";
inline constexpr std::string_view kNoMessagePrefabError = "Overlay: the message popup prefab is not set.";
inline constexpr std::string_view kNoMessageParentError = "Overlay: the popup parent is not set.";
// "old -> new"
inline constexpr std::string_view kLevelRaisedPrefix = "Overlay: level up ";
inline constexpr std::string_view kNoLevelPopupWarning = "Overlay: no overlay or level-up popup to show.";
// Settings panel: the account flag's two texts.
inline constexpr std::string_view kSettingsAccountTextA = "Account linked";
inline constexpr std::string_view kSettingsAccountTextB = "Link your account";

}  // namespace tessivane::core
