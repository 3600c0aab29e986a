#pragma once
// Fixed texts of the menu panels.

#include <string_view>

#include "tessivane/core/Constants.h"

#include <cstddef>

namespace tessivane::panels {  // --- mailbox, mail detail and transfer ---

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

namespace tessivane::panels {  // --- option request panel ---
// Also the password change panel's.
inline constexpr std::string_view kPanelConnectionFailureText = "Cannot reach the server. Please try again.";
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

namespace tessivane::panels {  // --- two-action panel ---
// Shown when the server refuses without a message (also the code redemption panel's failure text).
inline constexpr std::string_view kPanelFailureText = "That did not work. Please try again later.";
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

namespace tessivane::panels {  // --- category release ---
inline constexpr std::string_view kReleaseDisplaySeparator = ", ";
inline constexpr std::string_view kReleaseSlotLockedText = "This slot opens with the special pass.";
inline constexpr std::string_view kReleaseRequestFailedText = core::kTransportFailureMessage;
inline constexpr std::string_view kReleaseSucceededText = "Categories released.";
inline constexpr std::string_view kReleaseNoItemText = "You need a release scroll for each category.";
}  // namespace tessivane::panels
