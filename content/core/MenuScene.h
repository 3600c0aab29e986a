#pragma once
// The menu scene: a canvas with the rank header, a popup host, a settings button that opens the
// settings panel through it, a button to each screen and panel, and a letterboxed camera. The settings panel and
// its two popups are prefabs.

#include <string_view>

namespace content::core {

inline constexpr std::string_view kMenuScene = "Menu";
inline constexpr std::string_view kSettingsPanelPrefab = "Core/SettingsPanel";
inline constexpr std::string_view kAccountPopupPrefab = "Core/AccountPopup";
inline constexpr std::string_view kLinkAccountPopupPrefab = "Core/LinkAccountPopup";

// Object names the scenario driver and tests find.
inline constexpr std::string_view kSettingsButtonName = "SettingsButton";
inline constexpr std::string_view kPopupLayerName = "PopupLayer";
// The buttons to the other screens and panels, under MenuCanvas.
inline constexpr std::string_view kShortcutsName = "Shortcuts";

void RegisterMenu();

}  // namespace content::core
