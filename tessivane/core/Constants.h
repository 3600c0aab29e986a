#pragma once
// Fixed texts of the client core: scene names, resource paths, log texts and the texts shown to the
// player. Texts the server shares (endpoint paths, form fields, JSON member names) are in Protocol.h.

#include <array>
#include <string_view>

#include "tessivane/core/Protocol.h"

namespace tessivane::core {

// Texts the server shares that the core also uses under these names.
using protocol::kCategoryTexts;
using protocol::kCurrencyCodeA;
using protocol::kCurrencyCodeB;
using protocol::kSessionExpiredMessage;

// --- scenes ---
// The sign-in screen: where the client goes when the session has expired or the server redirects,
// after signing out, and after the updater.
inline constexpr std::string_view kHomeScene = "Home";
inline constexpr std::string_view kExpiredSceneDefault = kHomeScene;
inline constexpr std::string_view kRedirectSceneDefault = kHomeScene;
// The persistent services (overlay, session, stores, ...).
inline constexpr std::string_view kServicesScene = "Services";

// --- resources ---
inline constexpr std::string_view kApiConfigPath = "Config/ApiConfig";
inline constexpr std::string_view kApiConfigType = "ApiConfig";

// --- session and reply check ---
inline constexpr std::string_view kSessionStoredText = "Session: signed in.";
inline constexpr std::string_view kSessionClearedText = "Session: signed out.";
inline constexpr std::string_view kRedirectWarning = "Session: the server asked the client to leave this screen.";
inline constexpr std::string_view kExpiredWarning = "Session: the session has expired; signing out.";

// --- request pattern (each line starts with the request's label and ": ") ---
inline constexpr std::string_view kLogAddressPrefix = "request to ";
inline constexpr std::string_view kLogReplyPrefix = "reply: ";
inline constexpr std::string_view kLogTransportPrefix = "request failed: ";
inline constexpr std::string_view kLogUnreadablePrefix = "reply unreadable: ";
inline constexpr std::string_view kLogRefusedPrefix = "request refused: ";
inline constexpr std::string_view kLogNoRecordText = "no reply record";
inline constexpr std::string_view kLogNoMessageText = "the reply reports failure";
inline constexpr std::string_view kLogNoConfigText = "no server configuration; nothing sent";
inline constexpr std::string_view kLogNoSessionServiceText = "no session service; nothing sent";
inline constexpr std::string_view kLogNoCheckServiceText = "no session service to check the reply";
inline constexpr std::string_view kLogNoOverlayText = "no loading overlay; nothing sent";
inline constexpr std::string_view kLogNoStoreText = "no data store to refresh; skipped";
// Texts for the player (screens report through the message popup).
inline constexpr std::string_view kNoSessionMessage = "Please sign in first.";
inline constexpr std::string_view kTransportFailureMessage = "Cannot reach the server. Please try again.";
inline constexpr std::string_view kNoRecordMessage = "The server sent an answer the game cannot read.";
inline constexpr std::string_view kRefusedMessage = "The server refused the request.";

// --- overlay ---
inline constexpr std::string_view kNoOverlayWarning = "Overlay: no overlay to show the message.";
inline constexpr std::string_view kNoMessagePrefabError = "Overlay: the message popup prefab is not set.";
inline constexpr std::string_view kNoMessageParentError = "Overlay: the popup parent is not set.";
inline constexpr std::string_view kNoSceneLoadError = "Overlay: cannot load the scene ";
// "old -> new"
inline constexpr std::string_view kLevelRaisedPrefix = "Overlay: level up ";
inline constexpr std::string_view kNoLevelPopupWarning = "Overlay: no overlay or level-up popup to show.";

// --- player-data store ---
inline constexpr std::string_view kPlayerDataLabel = "PlayerData";
inline constexpr std::string_view kPlayerDataNoSessionError =
    "PlayerData: no session; the player data is not fetched.";
inline constexpr std::string_view kPlayerDataRefreshText = "PlayerData: refreshing.";
inline constexpr std::string_view kClaimsPrefix = "PlayerData: milestone claims ";
inline constexpr std::string_view kClaimsSeparator = ",";
inline constexpr std::string_view kMilestonePrefix = "PlayerData: milestone ";

// Lists 3 and 4 also answer to a second text, the one the character rig uses.
inline constexpr std::string_view kCategory3SecondText = "halo";
inline constexpr std::string_view kCategory4SecondText = "figure";

inline constexpr std::array<std::string_view, 3> kDefaultGroupNames = {"Set 1", "Set 2", "Set 3"};
inline constexpr std::size_t kMilestoneSlots = 6;

// Rank texts of GetStatusText; the rank badge loads a sprite of the same name.
inline constexpr std::string_view kStatusText1 = "Sage";
inline constexpr std::string_view kStatusText2 = "Guardian";
inline constexpr std::string_view kStatusText3 = "Novice";
inline constexpr std::string_view kStatusText4 = "Warden";
inline constexpr std::string_view kStatusText5 = "Seeker";

// --- second data store ---
inline constexpr std::string_view kKeyDetailsLabel = "DataStore2 keys";
inline constexpr std::string_view kItemDetailsLabel = "DataStore2 items";
inline constexpr std::string_view kDataStore2NoSessionError =
    "DataStore2: no session; the details are not fetched.";
inline constexpr std::string_view kDataStore2StartText = "DataStore2: refreshing.";
inline constexpr std::string_view kDataStore2WaitWarning = "DataStore2: waiting for the player data.";
inline constexpr std::string_view kDataStore2NoPlayerDataError = "DataStore2: no player-data store; not refreshed.";
inline constexpr std::string_view kDataStore2PlayerDataFailed =
    "DataStore2: the player data did not load; not refreshed.";
inline constexpr std::string_view kDataStore2NoKeysText = "DataStore2: no keys; key details emptied.";
inline constexpr std::string_view kDataStore2NoItemsText = "DataStore2: no category entries; item details emptied.";
inline constexpr std::string_view kDataStore2CountPrefix = "DataStore2: ";
inline constexpr std::string_view kDataStore2KeySuffix = " key details";
inline constexpr std::string_view kDataStore2ItemSuffix = " item details";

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
inline constexpr std::string_view kResolutionIndexOutOfRangeText =
    "Display: the saved resolution index is out of range; using the first resolution. Index: ";
inline constexpr std::string_view kLetterboxNoScreenText =
    "Letterbox: the screen has no size; the whole view is kept.";

// Exit handler.
inline constexpr float kExitKillDelaySeconds = 1.0f;
inline constexpr std::string_view kExitStillRunningText =
    "Exit: the client was still running a second after quitting; ending the run.";

// Store refresher and scene data refresher.
inline constexpr std::string_view kStoreRefresherStartText = "StoreRefresher: refreshing the player data stores.";
inline constexpr std::string_view kStoreRefresherNoPlayerStoreText =
    "StoreRefresher: no player data store to refresh.";
inline constexpr std::string_view kStoreRefresherNoSecondStoreText =
    "StoreRefresher: no second data store to refresh.";
inline constexpr std::string_view kSceneRefresherNoSceneText = "SceneDataRefresher: no scene name is set.";
inline constexpr std::string_view kSceneRefresherNoOverlayText =
    "SceneDataRefresher: no overlay; loading the scene directly.";

// Small widgets.
// The roster tab selected at first: the text of the first item category.
inline constexpr std::string_view kRosterDefaultTabName = protocol::kSkillCategoryTexts[0];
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

// Hover texts. The title and the description lead are the look displays' too (their tooltips'
// opening, closing and separator texts): one definition, so an item reads the same everywhere.
inline constexpr std::string_view kTooltipTitleOpen = "<b>";
inline constexpr std::string_view kTooltipTitleClose = "</b>\n";
// The description after a blank line.
inline constexpr std::string_view kTooltipDescriptionLead = "\n\n";
inline constexpr std::string_view kItemTextSeparator = "\n";
inline constexpr std::string_view kItemTextNameLead = "Item: ";
inline constexpr std::string_view kItemTextFormatA = "\nAttack: {}";
inline constexpr std::string_view kItemTextFormatB = "\nDefence: {}";
inline constexpr std::string_view kItemTextFormatC = "\nSpeed: {}";
inline constexpr std::string_view kItemTextFormatD = "\nHealth: {}";

// Settings panel.
inline constexpr std::string_view kSignOutLabel = "SignOut";
// Where signing out goes: the sign-in screen, the updater's next scene.
inline constexpr std::string_view kSignOutScene = kHomeScene;
inline constexpr std::string_view kSignOutNoOverlayText = "SignOut: no overlay; loading the scene directly.";
inline constexpr std::string_view kSettingsAccountTextA = "Account linked";
inline constexpr std::string_view kSettingsAccountTextB = "Link your account";
inline constexpr std::string_view kSettingsExternalAddress = "https://www.tessivane.example/support";
inline constexpr std::string_view kResolutionLabelFormat = "{} x {}";

}  // namespace tessivane::core

// ===== Feed, pictures and lists =====
namespace tessivane::core {

// --- feed service (request labels start their log lines) ---
inline constexpr std::string_view kFeedPageLabel = "Feed page";
inline constexpr std::string_view kFeedReadLabel = "Feed read";
inline constexpr std::string_view kFeedSendLabel = "Feed send";
inline constexpr std::string_view kFeedPresenceLabel = "Feed presence";
inline constexpr std::string_view kFeedUnreadLabel = "Feed unread";
// {0} the request's outcome, {1} the HTTP status, {2} the error text, {3} the address.
inline constexpr std::string_view kFeedPageResultFormat = "Feed page: result {0}, HTTP {1}, error '{2}', {3}";
// Replies of the page and send requests carry private texts: their size is logged, never the text.
inline constexpr std::string_view kFeedPageReplyPrefix = "Feed page: reply of ";
inline constexpr std::string_view kFeedSendReplyPrefix = "Feed send: reply of ";
inline constexpr std::string_view kFeedReplySizeSuffix = " bytes";
inline constexpr std::string_view kFeedNoWindowPrefabError =
    "Feed: the window prefab is not set or not registered.";
inline constexpr std::string_view kFeedNoFeedScreenError =
    "Feed: the window prefab has no FeedScreen; row not opened.";

// --- picture service ---
inline constexpr std::string_view kPictureUploadLabel = "Picture upload";
inline constexpr std::string_view kPictureUploadFailedText = "The picture could not be uploaded. Please try again.";
inline constexpr std::string_view kPictureUploadNoSessionError = "Picture upload: no session; nothing sent.";
inline constexpr std::string_view kPictureUploadTooLargeError =
    "Picture upload: the file is over the size limit; nothing sent.";
inline constexpr std::string_view kPictureNoTargetError = "Pictures: LoadImage needs a target image.";

// --- list service ---
inline constexpr std::string_view kListPageLabel = "List page";
inline constexpr std::string_view kListChoiceLabel = "List choice";
inline constexpr std::string_view kListToggleLabel = "List toggle";
inline constexpr std::string_view kListDetailLabel = "List detail";
inline constexpr std::string_view kListStatusLabel = "List status";
inline constexpr std::string_view kListNumberLookupLabel = "List number lookup";
inline constexpr std::string_view kListTextLookupLabel = "List text lookup";
// SendRequest and PostForm label their lines with the endpoint path (then ": ").

}  // namespace tessivane::core

// ===== Chat window =====
namespace tessivane::core {
// --- sizes and limits ---
inline constexpr float kFeedWindowExpandedHeight = 450.0f;
inline constexpr float kFeedWindowCollapsedHeight = 50.0f;
// Rows (entries and day lines) kept after an entry is added at the bottom.
inline constexpr int kFeedWindowMaxRows = 100;
// Vertical scroll position from which the older page is asked for (1 is the top).
inline constexpr float kFeedWindowTopPosition = 0.99f;
// From this count the badge shows kFeedBadgeOverflowText.
inline constexpr int kFeedBadgeOverflowCount = 100;
inline constexpr std::string_view kFeedBadgeOverflowText = "99+";

// --- last active line: "{}" is the whole number of minutes, hours or days ---
inline constexpr std::string_view kFeedActiveNowText = "Active now";
inline constexpr std::string_view kFeedActiveMinutesFormat = "Active {} min ago";
inline constexpr std::string_view kFeedActiveHoursFormat = "Active {} h ago";
inline constexpr std::string_view kFeedActiveDaysFormat = "Active {} d ago";
inline constexpr std::string_view kFeedActiveLongAgoText = "Not active lately";

// --- day lines (invariant culture, the client's only one) ---
inline constexpr std::string_view kFeedTodayPrefix = "Today ";
inline constexpr std::string_view kFeedYesterdayPrefix = "Yesterday ";
// strftime patterns (C locale): one key per calendar day; time of day; a date of this year ("Dec 5");
// of another year ("Dec 5, 2025").
inline constexpr const char* kFeedDayKeyPattern = "%Y-%m-%d";
inline constexpr const char* kFeedTimePattern = "%H:%M";
inline constexpr const char* kFeedDatePattern = "%b %-d";
inline constexpr const char* kFeedDateYearPattern = "%b %-d, %Y";

// --- texts shown to the player ---
inline constexpr std::string_view kFeedSendFailedText = "The message could not be sent. Please try again.";

// --- log texts (entry texts are private: the log gets their size, never the text) ---
inline constexpr std::string_view kFeedWindowPageFailedError = "Chat window: the conversation could not be loaded.";
inline constexpr std::string_view kFeedWindowPageRefusedPrefix = "Chat window: the server refused the page: ";
inline constexpr std::string_view kFeedWindowSendPrefix = "Chat window: sending ";
inline constexpr std::string_view kFeedWindowSendSuffix = " bytes";
}  // namespace tessivane::core
