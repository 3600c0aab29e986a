#pragma once
// Fixed texts of the menu panels.

#include <string_view>

#include "tessivane/core/Constants.h"

#include <cstddef>

namespace tessivane::panels {  // --- mailbox, mail detail and transfer ---

// Server dates: how a date that reads as one is shown (strftime, C locale).
inline constexpr const char* kServerDatePattern = "%Y-%m-%d %H:%M";

// Mailbox.
inline constexpr std::string_view kMailboxLabel = "Mailbox";
inline constexpr std::string_view kMailRowTitlePath = "Title";
inline constexpr std::string_view kMailRowDatePath = "Date";
inline constexpr std::string_view kMailRowBadgePath = "Badge";
// Page indicator: page, then page count (the rank header's progress format).
inline constexpr std::string_view kMailPageFormat = "{} / {}";
inline constexpr std::string_view kMailboxEmptyText = "Your mailbox is empty.";
inline constexpr std::string_view kMailboxLoadFailedText = "The mailbox could not be loaded.";
inline constexpr std::string_view kMailboxUnreadableText = "The server sent a mailbox the game cannot read.";
inline constexpr std::string_view kMailboxNoSessionWarning = "Mailbox: no session; leaving for the sign-in.";
inline constexpr std::string_view kMailboxExpiredWarning = "Mailbox: the session has ended.";
inline constexpr std::string_view kMailboxTransportPrefix = "Mailbox: request failed: ";
inline constexpr std::string_view kMailboxUnreadablePrefix = "Mailbox: reply unreadable: ";
inline constexpr std::string_view kMailboxRefusedPrefix = "Mailbox: refused: ";
inline constexpr std::string_view kMailboxNoDetailError = "Mailbox: the detail popup has no MailDetailPopup.";
inline constexpr std::string_view kMailboxNoDetailText = "This mail cannot be opened.";
// Wobble of a badge that wants attention: degrees and angular speed of the tilt, depth and speed of
// the pulse.
inline constexpr float kBadgeTiltDegrees = 12.0f;
inline constexpr float kBadgeTiltSpeed = 18.0f;
inline constexpr float kBadgePulseDepth = 0.08f;
inline constexpr float kBadgePulseSpeed = 3.5f;

// Mail detail.
inline constexpr std::string_view kMailLookKeySeparator = ":";
inline constexpr std::string_view kMailNoDisplayError = "Mail: the attachment prefab has no LayeredDisplayB.";
inline constexpr std::string_view kMailNoBackWarning = "Mail: no popup to go back to.";
inline constexpr std::string_view kMailNoBackText = "Closed the mail.";
inline constexpr std::string_view kMailClaimingText = "Claiming the attachments...";
inline constexpr std::string_view kMailClaimFailedText = "The attachments could not be claimed.";
inline constexpr std::string_view kMailClaimedText = "Attachments claimed.";
inline constexpr std::string_view kMailClaimRefusedPrefix = "Cannot claim: ";
inline constexpr std::string_view kMailClaimRefusedFallback = "the server refused.";
inline constexpr std::string_view kMailDeleteFailedText = "The mail could not be deleted.";
inline constexpr std::string_view kMailDeletedText = "Mail deleted.";

// Transfer screen.
inline constexpr std::string_view kTransferIdPrefix = "ID: ";
inline constexpr std::string_view kTransferSortingLayer = "Popup";
inline constexpr std::string_view kTransferEnterRecipientText = "Enter the recipient's id.";
inline constexpr std::string_view kTransferEnterAmountText = "Enter an amount.";
inline constexpr std::string_view kTransferBelowMinimumText = "The smallest transfer is 100.";
inline constexpr std::string_view kTransferAddressPrefix = "Connecting to ";
inline constexpr std::string_view kTransferOpenErrorPrefix = "Connection failed: ";
inline constexpr std::string_view kTransferReplyPrefix = "Server: ";
inline constexpr std::size_t kTransferReplyShown = 100;
inline constexpr std::string_view kTransferOpenFailedText = "The transfer screen could not be opened.";
// The confirmation's amount line: A + amount + B.
inline constexpr std::string_view kTransferConfirmTextA = "Send ";
inline constexpr std::string_view kTransferConfirmTextB = " tokens to";
// The success message: C + amount + D + name.
inline constexpr std::string_view kTransferDoneTextC = "Sent ";
inline constexpr std::string_view kTransferDoneTextD = " tokens to ";
inline constexpr std::string_view kTransferUnknownPlayerText = "No player has this id.";
inline constexpr std::string_view kTransferRecipientSelfText = "You cannot send tokens to yourself.";
inline constexpr std::string_view kTransferRecipientFailedText = "The recipient could not be found.";
inline constexpr std::string_view kTransferBalanceText = "Your balance is too low.";
inline constexpr std::string_view kTransferSelfText = kTransferRecipientSelfText;
inline constexpr std::string_view kTransferFailedText = "The transfer failed.";
// History row: date, 1, name, 2, id, 3, amount, 4.
inline constexpr std::string_view kTransferHistorySeparator1 = "  ";
inline constexpr std::string_view kTransferHistorySeparator2 = " (";
inline constexpr std::string_view kTransferHistorySeparator3 = ")  ";
inline constexpr std::string_view kTransferHistorySeparator4 = "";

}  // namespace tessivane::panels

namespace tessivane::panels {  // --- player profile screen and rank header ---
// Whole numbers shown with a thousands separator every three digits ("12,345").
inline constexpr char kGroupedNumberSeparator = ',';

// Profile screen.
inline constexpr std::string_view kProfileIdPrefix = "ID: ";
// Rates: one decimal, then the suffix ("52.5%").
inline constexpr int kProfileRateDecimals = 1;
inline constexpr std::string_view kProfileRateSuffix = "%";
inline constexpr std::string_view kProfileStatsLabel = "Profile stats";
inline constexpr std::string_view kProfileNoStoreError =
    "Profile: no player-data store; the profile is not filled.";
inline constexpr std::string_view kProfileNoCharacterPrefabError =
    "Profile: the character prefab is not set; no character is shown.";
inline constexpr std::string_view kProfileNoRigError =
    "Profile: the character prefab carries no CharacterRig; the character is not dressed.";
inline constexpr std::string_view kProfileCharacterName = "ProfileCharacter";
// The character is drawn above the screen's own sprites.
inline constexpr int kProfileSortingRaise = 1000;
// Where the player may choose an affiliation: from this level in the second stage.
inline constexpr int kProfileAffiliationLevel = 20;

// Rank header: levels of the stages (stage one 1 to 20, stage two 21 to 40).
inline constexpr int kRankStageOneFirstLevel = 1;
inline constexpr int kRankStageOneLastLevel = 20;
inline constexpr int kRankStageTwoFirstLevel = 21;
inline constexpr int kRankStageTwoLastLevel = 40;
// "progress / needed"
inline constexpr std::string_view kRankProgressFormat = "{} / {}";
inline constexpr std::string_view kRankLevelsLeftFormat = "{} levels to the next rank";
inline constexpr std::string_view kRankTopText = "Top level of this rank";
inline constexpr std::string_view kRankFinalText = "Final rank reached";
// The clock shows the time of UTC+8.
inline constexpr int kRankClockOffsetHours = 8;
inline constexpr float kRankClockSeconds = 1.0f;
// {0} day of the month, {1} its suffix, {2} the time text, {3:pattern} the date and time itself.
inline constexpr std::string_view kRankClockFormat = "{0}{1} {3:%B %Y}, {2} (UTC+8)";
inline constexpr std::string_view kRankClockTimePattern = "%H:%M:%S";
inline constexpr std::string_view kRankSuffixFirst = "st";
inline constexpr std::string_view kRankSuffixSecond = "nd";
inline constexpr std::string_view kRankSuffixThird = "rd";
inline constexpr std::string_view kRankSuffixGeneral = "th";
inline constexpr std::string_view kLevelInfoNoStoreWarning =
    "LevelInfoPopup: no player-data store; the level is not shown.";
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- item pair panel ---
// The two items' info assets (display name and picture).
inline constexpr std::string_view kItemPairFirstItemPath = "Panels/ItemPair/pair_lantern";
inline constexpr std::string_view kItemPairSecondItemPath = "Panels/ItemPair/pair_compass";
inline constexpr std::string_view kItemPairQuestionPrefix = "Claim ";
inline constexpr std::string_view kItemPairQuestionSuffix = " now?";
inline constexpr std::string_view kItemPairConnectionText = "Cannot reach the server. Please try again.";
inline constexpr std::string_view kItemPairStatusLabel = "Item pair status";
inline constexpr std::string_view kItemPairClaimLabel = "Item pair claim";
inline constexpr std::string_view kItemPairTransportPrefix = "request failed: ";
inline constexpr std::string_view kItemPairTransportMiddle = " at ";
inline constexpr std::string_view kItemPairNoRecordLog = "the reply holds no record";
inline constexpr std::string_view kItemPairDetailsWarning = "Item pair details unreadable: ";
inline constexpr std::string_view kItemPairMissingItemPrefix = "Item pair: no item asset at ";
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- option request panel ---
// Also the password change panel's.
inline constexpr std::string_view kPanelConnectionFailureText = "Cannot reach the server. Please try again.";
// The currencies an offer names: what it costs, what it gives.
inline constexpr std::string_view kOptionFirstName = "coins";
inline constexpr std::string_view kOptionSecondName = "gems";
// {0} the name, {1} the amount.
inline constexpr std::string_view kOptionFormatA = "Pay {1} {0} ";
inline constexpr std::string_view kOptionFormatB = "for {1} {0}?";
inline constexpr std::string_view kOptionMarkedPrefix1 = "Special offer! ";
inline constexpr std::string_view kOptionMarkedPrefix2 = "Extra gems included. ";
inline constexpr std::string_view kOptionMarkedPrefix3 = "Limited time. ";
inline constexpr std::string_view kOptionFormatC = "Pay only {1} {0} ";
inline constexpr std::string_view kOptionFormatD = "for {1} {0}?";
inline constexpr std::string_view kOptionFailurePrefix = "The purchase failed: ";
inline constexpr std::string_view kOptionFailureSuffix = "";
inline constexpr std::string_view kOptionRequestLabel = "Offer";
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- points exchange panel ---
inline constexpr std::string_view kExchangeBalanceSuffix = " gems";
// The question is prefix + text P + middle + text Q + suffix; P and Q per exchange index.
inline constexpr std::string_view kExchangeQuestionPrefix = "Exchange ";
inline constexpr std::string_view kExchangeQuestionMiddle = " affiliation points for ";
inline constexpr std::string_view kExchangeQuestionSuffix = " gems?";
inline constexpr std::string_view kExchangeText1 = "100";
inline constexpr std::string_view kExchangeText2 = "200";
inline constexpr std::string_view kExchangeText3 = "220";
inline constexpr std::string_view kExchangeText4 = "500";
inline constexpr std::string_view kExchangeText5 = "575";
inline constexpr std::string_view kExchangeText6 = "1000";
inline constexpr std::string_view kExchangeText7 = "1200";
inline constexpr std::string_view kExchangeText8 = "2000";
inline constexpr std::string_view kExchangeText9 = "2500";
inline constexpr std::string_view kExchangeRequestLabel = "Points exchange";
inline constexpr std::string_view kExchangeRefreshLogPrefix = "Points exchange shows ";
inline constexpr std::string_view kExchangeRefreshLogMiddle = " and ";
inline constexpr std::string_view kExchangeNoStoreLog = "Points exchange: no player-data store to show";
inline constexpr std::string_view kExchangeDoneLog = "Points exchange: done";
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- password change panel ---
inline constexpr std::string_view kPasswordMissingText = "Please fill in all three fields.";
inline constexpr std::string_view kPasswordWeakText =
    "The new password needs at least 8 characters, with a lower-case letter, an upper-case letter, a digit "
    "and a symbol.";
inline constexpr std::string_view kPasswordMismatchText = "The new passwords do not match.";
inline constexpr std::string_view kPasswordRequestLabel = "Password change";
// Logged without the reply: it may echo the passwords.
inline constexpr std::string_view kPasswordUnreadableLog = "Password change: the reply could not be read";
inline constexpr float kPasswordCloseSeconds = 1.0f;
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- skill sets ---
// Rows per page of the list; sets side by side on the overview.
inline constexpr int kSkillSetPageSize = 10;
inline constexpr int kSkillSetOverviewSets = 3;
inline constexpr float kSkillSetPreviewX = -4.5f;
inline constexpr std::string_view kSkillSetPreviewActorKey = "preview";
inline constexpr std::string_view kSkillSetPageFormat = "{} / {}";
inline constexpr std::string_view kSkillSetLevelFormat = "Lv. {}";
// The category of a set's skill that the player no longer lists (shown in its tooltip).
inline constexpr std::string_view kSkillSetStandbyCategory = "stand-by";
inline constexpr std::string_view kSkillSetAssetFoundLog = "SkillSetScreen: skill asset ";
inline constexpr std::string_view kSkillSetAssetIconLog = ", icon: ";
inline constexpr std::string_view kSkillSetYes = "yes";
inline constexpr std::string_view kSkillSetNo = "no";
inline constexpr std::string_view kSkillSetAssetMissingLog = "SkillSetScreen: no skill asset for ";
inline constexpr std::string_view kSkillSetSavedMessage = "Skill sets saved.";
inline constexpr std::string_view kSkillSetSelectedMessage = "Skill set selected.";
inline constexpr std::string_view kSkillSetNameEmptyMessage = "Please enter a name.";
inline constexpr std::string_view kSkillSetNameTooLongMessage = "A name has at most 10 characters.";
inline constexpr std::string_view kSkillSetRenameFailedMessage = "Could not reach the server. Please try again.";
inline constexpr std::string_view kSkillSetRenameReplyLog = "SkillSetOverviewScreen: rename reply ";
inline constexpr std::string_view kSkillSetRenameUnreadableLog =
    "SkillSetOverviewScreen: the rename reply cannot be read: ";
inline constexpr std::string_view kSkillSetRenamedMessage = "Skill set renamed.";
inline constexpr std::string_view kSkillSetNameTakenMessage = "Another set already has that name.";
// The tooltip's first value line; the others and its framing are the battle skill tooltip's texts.
inline constexpr std::string_view kSkillSetTooltipLevelLabel = "Level";
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- player-data watcher and deferred panel opener ---
inline constexpr std::string_view kWatcherStartText = "PlayerDataWatcher: started; waiting for the player data.";
inline constexpr std::string_view kWatcherNoStoreText = "PlayerDataWatcher: waiting for the player-data store.";
inline constexpr std::string_view kWatcherNotLoadedText = "PlayerDataWatcher: waiting for the player data to load.";
inline constexpr std::string_view kWatcherNoLabelsError =
    "PlayerDataWatcher: a balance label is not set; nothing drawn.";
inline constexpr std::string_view kWatcherNoStoreError = "PlayerDataWatcher: no player-data store; nothing drawn.";
// Followed by the three balances, separated by kWatcherValueSeparator.
inline constexpr std::string_view kWatcherValuesPrefix = "PlayerDataWatcher: balances ";
inline constexpr std::string_view kWatcherValueSeparator = " / ";
inline constexpr std::string_view kOpenerNoHostText =
    "DeferredPanelOpener: no popup host in the scene; popup not opened.";
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- single-request panel and gated popup launcher ---
inline constexpr std::string_view kSingleRequestLabel = "SingleRequestPanel";
inline constexpr std::string_view kSingleRequestNoButtonError = "SingleRequestPanel: the action button is not set.";
inline constexpr std::string_view kGatedLauncherNoStoreWarning =
    "GatedPopupLauncher: no player-data store at start; the launcher stays hidden.";
inline constexpr std::string_view kGatedLauncherNoHostError =
    "GatedPopupLauncher: no popup host to open the popup with.";
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- two-action panel ---
// Shown when the server refuses without a message (also the code redemption panel's failure text).
inline constexpr std::string_view kPanelFailureText = "That did not work. Please try again later.";
// The network-error text the client's panels share.
inline constexpr std::string_view kPanelNetworkErrorText = core::kTransportFailureMessage;
// "{}" is the store's action counter.
inline constexpr std::string_view kTwoActionCounterFormat = "Actions taken: {}";
inline constexpr std::string_view kFirstActionLabel = "TwoActionPanel first action";
inline constexpr std::string_view kSecondActionLabel = "TwoActionPanel second action";
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- code redemption panel ---
inline constexpr std::string_view kRedeemLabel = "CodeRedeemPanel";
inline constexpr std::string_view kRedeemEnterCodeText = "Please enter a code.";
inline constexpr std::string_view kRedeemRequestFailedText = "The code could not be sent. Please try again.";
inline constexpr std::string_view kRedeemNoReplyText = "The server did not answer. Please try again.";
inline constexpr std::string_view kRedeemFailureText = kPanelFailureText;
inline constexpr std::string_view kRedeemedText = "Code redeemed! Your rewards are on their way.";
inline constexpr std::string_view kCodeUnknownText = "This code does not exist.";
inline constexpr std::string_view kCodeUsedText = "You have already used this code.";
inline constexpr std::string_view kCodeExpiredText = "This code has expired.";
inline constexpr std::string_view kRedeemNoSubmitError =
    "CodeRedeemPanel: the submit button is not set; the panel is off.";
inline constexpr std::string_view kRedeemNoCloseError =
    "CodeRedeemPanel: the close button is not set; results cannot close.";
inline constexpr std::string_view kRedeemNoInputError = "CodeRedeemPanel: the code input is not set.";
inline constexpr std::string_view kRedeemNoSessionServiceError =
    "CodeRedeemPanel: no session service; back to sign-in.";
inline constexpr std::string_view kRedeemNoSessionError = "CodeRedeemPanel: no session; back to sign-in.";
inline constexpr std::string_view kRedeemEmptyReplyError = "CodeRedeemPanel: the reply is empty.";
inline constexpr std::string_view kRedeemExpiredWarning = "CodeRedeemPanel: the session has expired.";
inline constexpr std::string_view kRedeemUnreadableError = "CodeRedeemPanel: the reply cannot be read.";
inline constexpr std::string_view kRedeemNoRecordError = "CodeRedeemPanel: the reply holds no record.";
inline constexpr std::string_view kRedeemRefusedPrefix = "CodeRedeemPanel: refused: ";
inline constexpr std::string_view kRedeemNoRewardsWarning =
    "CodeRedeemPanel: redeemed, but the reply lists no rewards.";
inline constexpr std::string_view kRedeemDiagnosticPrefix = "CodeRedeemPanel: response ";
inline constexpr std::string_view kRedeemNoRowPrefabError = "CodeRedeemPanel: the reward row prefab is not set.";
inline constexpr std::string_view kRedeemNoRowParentError = "CodeRedeemPanel: the reward row parent is not set.";
inline constexpr std::string_view kRedeemNoDisplayError = "CodeRedeemPanel: the reward row has no display.";
inline constexpr std::string_view kRedeemRowsPrefix = "CodeRedeemPanel: reward rows added: ";
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- gradient text effect and toggle widget ---
inline constexpr float kGradientStepSeconds = 0.05f;
// How long an empty label is left before it is looked at again.
inline constexpr float kGradientEmptyRetrySeconds = 0.25f;
inline constexpr std::string_view kGradientNoLabelError = "GradientTextEffect: no rich-text label on the object.";
inline constexpr std::string_view kToggleClickPrefix = "ToggleWidget: clicked ";
inline constexpr std::string_view kToggleEnterPrefix = "ToggleWidget: pointer entered ";
inline constexpr std::string_view kToggleExitPrefix = "ToggleWidget: pointer left ";
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- item category screen ---
inline constexpr int kItemsPageSize = 15;
// "Page 1 / 2": the same text as the skill lists' page label.
inline constexpr std::string_view kItemsPageFormat = "Page {} / {}";
inline constexpr std::string_view kItemsIdleState = "idle";
inline constexpr std::string_view kItemsColourPrefix = "#";

// Popups.
inline constexpr std::string_view kItemsEquipFailedText = "The item could not be equipped.";
inline constexpr std::string_view kItemsEquippedText = "Item equipped.";
inline constexpr std::string_view kItemsColourFailedText = "The colour could not be saved.";
inline constexpr std::string_view kItemsColourSavedText = "Colour saved.";
inline constexpr std::string_view kItemsReadFailedText = "The server's answer could not be read.";

// Log texts.
inline constexpr std::string_view kItemsNoStoreLog =
    "CategoryItemsScreen: player data is not loaded; nothing shown.";
inline constexpr std::string_view kItemsStartFormat = "CategoryItemsScreen: level {}, body type {}, colour {}";
inline constexpr std::string_view kItemsNoPrefabLog = "CategoryItemsScreen: no character prefab; no preview.";
inline constexpr std::string_view kItemsNoRigLog =
    "CategoryItemsScreen: the preview character has no CharacterRig.";
inline constexpr std::string_view kItemsWornLog = "CategoryItemsScreen: worn";
inline constexpr std::string_view kItemsWornSeparator = " | ";
inline constexpr std::string_view kItemsCategoryLog = "CategoryItemsScreen: category ";
inline constexpr std::string_view kItemsColourTabLog = "CategoryItemsScreen: colour tab";
inline constexpr std::string_view kItemsShowFormat = "CategoryItemsScreen: {} cards in {}, worn '{}'";
inline constexpr std::string_view kItemsTryOnLog = "CategoryItemsScreen: try on ";
inline constexpr std::string_view kItemsEquipLog = "CategoryItemsScreen: equip ";
inline constexpr std::string_view kItemsUseLog = "CategoryItemsScreen: use ";
inline constexpr std::string_view kItemsTypeOpen = " (";
inline constexpr std::string_view kItemsTypeClose = ")";
inline constexpr std::string_view kItemsSwatchLog = "CategoryItemsScreen: swatch ";
inline constexpr std::string_view kItemsEquipLabel = "Item equip";
inline constexpr std::string_view kItemsColourLabel = "Colour save";
inline constexpr std::string_view kItemsEquippedLog = "CategoryItemsScreen: equipped ";
inline constexpr std::string_view kItemsEquipRefusedLog = "CategoryItemsScreen: equip refused: ";
inline constexpr std::string_view kItemsColourRefusedLog = "CategoryItemsScreen: colour refused: ";
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- outfit set panel ---
// The set's four parts (slots 1 to 4 of the rig) as the prefab names them; the server's set is the same.
inline constexpr std::string_view kOutfitSlot1Part = "costume_satin";
inline constexpr std::string_view kOutfitSlot2Part = "body_2";
inline constexpr std::string_view kOutfitSlot3Part = "companion_owl";
inline constexpr std::string_view kOutfitSlot4Part = "aura_mist";
// The kinds handed to the cards: the wearable category of each slot.
inline constexpr std::string_view kOutfitKind1 = core::kCategoryTexts[0];
inline constexpr std::string_view kOutfitKind2 = core::kCategoryTexts[3];
inline constexpr std::string_view kOutfitKind3 = core::kCategoryTexts[1];
inline constexpr std::string_view kOutfitKind4 = core::kCategoryTexts[2];
// A key of the look cards' colour table.
inline constexpr std::string_view kOutfitDefaultColourName = "white";
// Preview 1 wears the second look variant, preview 2 the cards' default one.
inline constexpr std::string_view kOutfitLookKey1 = "north";
inline constexpr std::string_view kOutfitLookKey2 = core::kLookVariantFirst;
inline constexpr std::string_view kOutfitPreviewState = "idle";
inline constexpr std::string_view kOutfitDescriptionPath = "Panels/OutfitSetInfo";
inline constexpr std::string_view kOutfitAcquiredText = "The outfit set is yours.";
inline constexpr std::string_view kOutfitStatusLabel = "Outfit status";
inline constexpr std::string_view kOutfitAcquireLabel = "Outfit acquire";
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- prize wheel ---
inline constexpr float kWheelSpinSeconds = 4.0f;
inline constexpr int kWheelSegmentCount = 10;
inline constexpr int kWheelMinTurns = 7;
// The markers light by wheel progress counted down from this slot count.
inline constexpr int kWheelMarkerSlots = 6;
inline constexpr float kWheelRevealEffectSeconds = 0.4f;
inline constexpr float kWheelRevealHoldSeconds = 3.0f;
// "{0}" is the number of spins left.
inline constexpr std::string_view kWheelSpinsFormat = "Spins left: {0}";
inline constexpr std::string_view kWheelFirstPrizeColour = "#F8D90D";
inline constexpr std::string_view kWheelSecondPrizeColour = "#17FAFF";
inline constexpr std::string_view kWheelThirdPrizeColour = "#7CFC5A";
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- milestone rewards ---
// "{0}" is the period's name, "{1}" its number.
inline constexpr std::string_view kMilestonePeriodFormat = "{0} - period {1}";
inline constexpr std::string_view kMilestoneNoCalendarText =
    "Milestone rewards: the player data holds no check-in calendar";
// The day cell's children, by path under the cell.
inline constexpr std::string_view kMilestoneDayLabelPath = "Day";
inline constexpr std::string_view kMilestoneDayMarkPath = "Mark";
}  // namespace tessivane::panels

namespace tessivane::panels {  // --- category release ---
inline constexpr std::string_view kReleaseDisplaySeparator = ", ";
inline constexpr std::string_view kReleaseSlotLockedText = "This slot opens with the special pass.";
inline constexpr std::string_view kReleaseRequestFailedText = core::kTransportFailureMessage;
inline constexpr std::string_view kReleaseSucceededText = "Categories released.";
inline constexpr std::string_view kReleaseNoItemText = "You need a release scroll for each category.";
}  // namespace tessivane::panels
