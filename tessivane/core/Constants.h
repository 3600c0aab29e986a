#pragma once
// Fixed texts of the client core: scene names, log texts, popup texts, resource paths. Endpoint paths,
// form field names and JSON member names are in Protocol.h.

#include <string_view>

namespace tessivane::core {

// --- Widgets, panels, tooltip, audio, display, exit, settings, data assets -----------------------

// The player's look variant that selects the first variant of a look (lower case).
inline constexpr std::string_view kLookVariantFirst = "classic";

// Item icon assets: the colour when none is authored.
inline constexpr std::string_view kItemIconDefaultColour = "#FFFFFF";
// Keyed data assets: the scene an entry opens unless authored otherwise.
inline constexpr std::string_view kKeyedDataDefaultScene = "Battle";
// Part set assets: their text when none is authored.
inline constexpr std::string_view kPartSetDefaultText = "default";

// Resource paths.
inline constexpr std::string_view kMusicLibraryPath = "Audio/MusicLibrary";

// Audio: each name is both the preferences key and the mixer's exposed parameter.
inline constexpr std::string_view kVolume1Name = "MusicVolume";
inline constexpr std::string_view kVolume2Name = "EffectsVolume";
inline constexpr std::string_view kVolume3Name = "InterfaceVolume";
inline constexpr std::string_view kMusicLibraryMissingText = "Audio: no music library at ";

// Display settings.
inline constexpr std::string_view kResolutionIndexKey = "ResolutionIndex";
inline constexpr std::string_view kResolutionIndexOutOfRangeText = "Display: the saved resolution index is out of range; using the first resolution. Index: ";
inline constexpr std::string_view kLetterboxNoScreenText = "Letterbox: the screen has no size; the whole view is kept.";

// Exit handler.
inline constexpr float kExitKillDelaySeconds = 1.0f;
inline constexpr std::string_view kExitStillRunningText = "Exit: the client was still running a second after quitting; ending the run.";

// Store refresher and scene data refresher.
inline constexpr std::string_view kStoreRefresherStartText = "StoreRefresher: refreshing the player data stores.";
inline constexpr std::string_view kStoreRefresherNoPlayerStoreText = "StoreRefresher: no player data store to refresh.";
inline constexpr std::string_view kStoreRefresherNoSecondStoreText = "StoreRefresher: no second data store to refresh.";
inline constexpr std::string_view kSceneRefresherNoSceneText = "SceneDataRefresher: no scene name is set.";
inline constexpr std::string_view kSceneRefresherNoOverlayText = "SceneDataRefresher: no overlay; loading the scene directly.";

// The two currencies items are bought in (lower case); a sale always uses the first. The roster
// entry's state text is the first.
inline constexpr std::string_view kCurrencyCodeA = "coins";
inline constexpr std::string_view kCurrencyCodeB = "gems";

// Small widgets.
// The roster tab selected at first: the text of the first item category.
inline constexpr std::string_view kRosterDefaultTabName = "outfit";
inline constexpr std::string_view kClickSoundPrefix = "ClickSoundPlayer: playing ";
inline constexpr std::string_view kClickSoundNoClip = "(no clip)";
inline constexpr std::string_view kCanvasSortingDefaultLayer = "Default";
inline constexpr int kCanvasSortingDefaultOrder = 10;

// Material effect.
inline constexpr std::string_view kMaterialEffectShader = "UI/GlowPulse";
inline constexpr std::string_view kMaterialEffectColourProperty = "_GlowColor";
inline constexpr std::string_view kMaterialEffectAmountProperty = "_GlowAmount";
inline constexpr std::string_view kMaterialEffectSwitchProperty = "_GlowOn";
inline constexpr std::string_view kMaterialEffectDefaultColour = "#FFD54A";
inline constexpr std::string_view kMaterialEffectNoTargetText = "MaterialEffect: no target graphic is set.";
inline constexpr std::string_view kMaterialEffectNoShaderText = "MaterialEffect: the effect shader was not found.";

// Popup host.
inline constexpr std::string_view kPopupNoPrefabText = "PopupHost: no popup prefab to open.";
inline constexpr std::string_view kPopupNoParentText = "PopupHost: no popup parent is set.";
inline constexpr std::string_view kPopupNoPanelText = "PopupHost: the popup has no panel: ";
inline constexpr std::string_view kPopupLauncherNoHostText = "PopupLauncher: no popup host to open the popup with.";

// Tooltip.
inline constexpr std::string_view kTooltipNotWiredText = "TooltipManager: the tooltip root and canvas must be set.";

// Hover texts (shared with the look displays).
inline constexpr std::string_view kTooltipTitleOpen = "<b>";
inline constexpr std::string_view kTooltipTitleClose = "</b>\n";
inline constexpr std::string_view kTooltipDescriptionLead = "\n";
inline constexpr std::string_view kItemTextSeparator = "\n";
inline constexpr std::string_view kItemTextNameLead = "Item: ";
inline constexpr std::string_view kItemTextFormatA = "\nAttack: {}";
inline constexpr std::string_view kItemTextFormatB = "\nDefence: {}";
inline constexpr std::string_view kItemTextFormatC = "\nSpeed: {}";
inline constexpr std::string_view kItemTextFormatD = "\nHealth: {}";

// Settings panel.
inline constexpr std::string_view kSignOutLabel = "SignOut";
inline constexpr std::string_view kSignOutScene = "Home";
inline constexpr std::string_view kSignOutNoOverlayText = "SignOut: no overlay; loading the scene directly.";
inline constexpr std::string_view kSettingsAccountTextA = "Account linked";
inline constexpr std::string_view kSettingsAccountTextB = "Link your account";
inline constexpr std::string_view kSettingsExternalAddress = "https://www.tessivane.example/support";
inline constexpr std::string_view kResolutionLabelFormat = "{} x {}";

}  // namespace tessivane::core
