/*
 * Supplies the list, character creation, skill shop, entry and affiliation screens with player
 * texts, log lines, scene and folder names, limits and timings. Nothing here runs: the values are
 * inline constexpr, so many source files can include them without duplicate definitions, and the
 * string views point at literals that live as long as the program. Sentences around a name or
 * number come either as prefix and suffix pieces, which carry their own spaces, or as formats with
 * {} places. The sections reopen one namespace, so a constant's name must be unique across all of
 * them. The menu scene is named by three separate constants (creation, shop, player list), so
 * renaming that scene means changing each.
 */
#pragma once
// Fixed texts of the list and feed screens.

#include <string_view>

#include "tessivane/screens/shared/Constants.h"

namespace tessivane::lists {

// --- selection panel ---
inline constexpr std::string_view kSelectionDefaultColour = "#FFFFFF";
// Ends in a space because the colour follows directly: with the default it reads "SelectionPanel:
// chosen colour #FFFFFF".
inline constexpr std::string_view kSelectionColourLogText = "SelectionPanel: chosen colour ";

}  // namespace tessivane::lists

namespace tessivane::lists {  // --- player search panel ---
// Covers input that is no usable number, 0 included, while kSearchNotFoundText is for a valid
// number that matches nobody.
inline constexpr std::string_view kSearchInvalidIdText = "Type a player number above 0.";
inline constexpr std::string_view kSearchNotFoundText = "No player found with that number.";
inline constexpr std::string_view kSearchSendText = "Send request";
inline constexpr std::string_view kSearchAcceptText = "Accept";
// Names a state, where kSearchSendText and kSearchAcceptText each name an action.
inline constexpr std::string_view kSearchRelatedText = "On your list";
inline constexpr std::string_view kSearchSentPrefix = "Request sent to ";
// Closes the sentence after the name, as in "Request sent to Nova."; the prefix already ends in a
// space, so none is added here.
inline constexpr std::string_view kSearchSentSuffix = ".";
inline constexpr std::string_view kSearchSendFailedText = "The request could not be sent.";
inline constexpr std::string_view kSearchAcceptedPrefix = "";
inline constexpr std::string_view kSearchAcceptedSuffix = " is now on your list.";
inline constexpr std::string_view kSearchAcceptFailedText = "The request could not be accepted.";
// More exact than kSearchAcceptFailedText: it says the request itself was missing, not just that
// accepting failed.
inline constexpr std::string_view kSearchRequestNotFoundText = "That player's request was not found.";
inline constexpr std::string_view kSearchNoListServiceText = "PlayerSearchPanel: no list service";
}  // namespace tessivane::lists

namespace tessivane::lists {  // --- character creation ---
// The menu, where the skill shop also goes back to.
inline constexpr std::string_view kCreationNextScene = "Menu";
inline constexpr std::string_view kCreationPreviewName = "CreationPreview";
inline constexpr std::string_view kCreationIdleState = "Idle";
inline constexpr float kCreationFinishDelay = 3.0f;
inline constexpr std::string_view kCreationNoPrefabLog = "SelectionPanel: no preview character prefab is set.";
inline constexpr std::string_view kCreationNoRigLog = "SelectionPanel: the preview character has no CharacterRig.";
inline constexpr std::string_view kCreationNoSelectorLog = "SelectionPanel: no appearance selector is set.";
// The limit is an argument, here and in kNameTooShortFormat, so a changed length needs no new
// wording. With 12 it reads "A name has at most 12 characters."
inline constexpr std::string_view kNameTooLongFormat = "A name has at most {} characters.";
// Unlike the length limits, the allowed symbols are spelled out in the text, so a change to the
// permitted set must be repeated here by hand. A space is not among them.
inline constexpr std::string_view kNameInvalidCharText =
    "A name may hold letters, digits and the symbols ! # $ & * + - . @ _ only.";
inline constexpr std::string_view kNameTooShortFormat = "A name needs at least {} characters.";
inline constexpr std::string_view kNameMissingText = "Please enter a name.";
// The number is part of the wording and agrees with kChosenLimit (2); changing that constant does
// not change this sentence.
inline constexpr std::string_view kKindsMissingText = "Please choose two kinds.";
inline constexpr std::string_view kCreationNotLoggedInText = "Please sign in first.";
inline constexpr std::string_view kNameFreeText = "This name is free.";
// One text for two causes, so the player is not told whether the name is in use or forbidden.
inline constexpr std::string_view kNameTakenText = "This name is taken or not allowed.";
inline constexpr std::string_view kNameCheckLabel = "SelectionPanel name check";
inline constexpr std::string_view kCreationRequestLabel = "SelectionPanel creation";
inline constexpr std::string_view kNameCheckErrorPrefix = "SelectionPanel: the name check failed: ";
inline constexpr std::string_view kNameCheckReplyPrefix = "SelectionPanel: name check reply: ";
inline constexpr std::string_view kCreationSendLog = "SelectionPanel: sending the new character.";
// First piece of a single log line. It alone has no leading comma; the part, level, kinds and
// colour labels each start with ", " and so can only follow another value. A line might begin
// "name: Nova, part: 2, level: 1".
inline constexpr std::string_view kCreationNameLabel = "name: ";
inline constexpr std::string_view kCreationPartLabel = ", part: ";
inline constexpr std::string_view kCreationLevelLabel = ", level: ";
inline constexpr std::string_view kCreationKindsLabel = ", kinds: ";
// Joins two kinds inside the kinds part of the line, as in ", kinds: first and second".
inline constexpr std::string_view kCreationKindsSeparator = " and ";
inline constexpr std::string_view kCreationColourLabel = ", colour: ";
inline constexpr std::string_view kCreationErrorPrefix = "SelectionPanel: the creation request failed: ";
inline constexpr std::string_view kCreationNetworkFailureText = "Cannot reach the server. Please try again.";
inline constexpr std::string_view kCreationReplyPrefix = "SelectionPanel: creation reply: ";
inline constexpr std::string_view kCreatedText = "Your character is ready!";
// Ends in a colon and a space, so the reason has to follow; shown alone the sentence would break
// off.
inline constexpr std::string_view kCreationFailurePrefix = "The character was not created: ";
}  // namespace tessivane::lists

namespace tessivane::lists {  // --- skill shop ---
// Where the shop goes back to.
inline constexpr std::string_view kSkillShopReturnScene = "Menu";
// The held-kinds text is a bracketed list.
inline constexpr char kChosenListStart = '[';
// Both brackets are single characters, not string views, so they compare directly with one
// character of the text.
inline constexpr char kChosenListEnd = ']';
// The restricted categories a player may hold, without and with the special flag.
inline constexpr int kChosenLimit = 2;
// One more than kChosenLimit, and still below the five restricted categories, so even with the
// special flag a player cannot hold them all.
inline constexpr int kChosenLimitSpecial = 3;
inline constexpr float kSkillPreviewX = -4.5f;
// The preview actor's key: no battle unit's, so nothing meant for a unit reaches the preview.
inline constexpr std::string_view kSkillPreviewActorKey = "skill-preview";
inline constexpr std::string_view kSkillPageSeparator = " / ";
inline constexpr std::string_view kSkillShopLabel = "RosterPanel";
inline constexpr std::string_view kSkillAssetsLoadedPrefix = "RosterPanel: loaded ";
// Goes after the count: 42 gives "RosterPanel: loaded 42 skill assets."
inline constexpr std::string_view kSkillAssetsLoadedSuffix = " skill assets.";
inline constexpr std::string_view kSkillNoSessionServiceLog =
    "RosterPanel: no session service; the page is not loaded.";
// The player's counterpart of the log text above. The missing service and the missing session each
// have such a pair: the log names the technical cause, the message tells the player what to do,
// which is to try again here and to sign in for the other.
inline constexpr std::string_view kSkillNoSessionServiceMessage = "The game is not ready yet. Please try again.";
inline constexpr std::string_view kSkillNoSessionLog = "RosterPanel: no session; the page is not loaded.";
inline constexpr std::string_view kSkillNoSessionMessage = "Please sign in first.";
inline constexpr std::string_view kSkillNetworkFailureMessage = "Cannot reach the skill shop. Please try again.";
// Kept apart from kSkillNetworkFailureMessage: here an answer did arrive but could not be
// understood.
inline constexpr std::string_view kSkillUnreadableMessage = "The skill shop sent an answer the game cannot read.";
inline constexpr std::string_view kSkillLevelTooLowMessage = "Your level is too low for this skill.";
inline constexpr std::string_view kSkillBoughtMessage = "Skill learned!";
inline constexpr std::string_view kSkillRowWithoutViewLog = "RosterPanel: the row prefab has no SpriteSwapToggle.";
// Confirmation: "Buy <name> for <price> <currency kind>?"
inline constexpr std::string_view kSkillConfirmText1 = "Buy ";
inline constexpr std::string_view kSkillConfirmText2 = " for ";
// Stands between the price and the currency kind; without it "300 gold" would run together as
// "300gold".
inline constexpr std::string_view kSkillConfirmText3 = " ";
inline constexpr std::string_view kSkillConfirmText4 = "?";
inline constexpr std::string_view kSkillPreviewStartLog = "RosterPanel: preview requested.";
inline constexpr std::string_view kSkillPreviewNoAssetLog = "RosterPanel: no skill selected to preview.";
inline constexpr std::string_view kSkillPreviewSkillPrefix = "RosterPanel: previewing ";
inline constexpr std::string_view kSkillPreviewClearedLog = "RosterPanel: old preview removed.";
inline constexpr std::string_view kSkillPreviewCharacterLog = "RosterPanel: preview character placed.";
// A prefix despite its name: it ends in a colon and a space for the offending colour text, while
// the preview log texts just above are whole sentences.
inline constexpr std::string_view kSkillPreviewBadColourLog = "RosterPanel: the look colour is not a colour: ";
// The four labels form one line and must keep this order, because only the first carries the
// "RosterPanel: " opening and the others start with a comma.
inline constexpr std::string_view kSkillOutfitLabel1 = "RosterPanel: outfit 1 ";
inline constexpr std::string_view kSkillOutfitLabel2 = ", outfit 2 ";
inline constexpr std::string_view kSkillOutfitLabel3 = ", outfit 3 ";
inline constexpr std::string_view kSkillOutfitLabel4 = ", outfit 4 ";
}  // namespace tessivane::lists

namespace tessivane::lists {  // --- player list screen ---
// Player row: the unread overflow text (100 and more).
inline constexpr std::string_view kUnreadOverflowText = "99+";
// The first count that no longer shows its own digits: 99 is still written as 99, and 100 becomes
// "99+". Change it together with kUnreadOverflowText, which spells out the last exact count.
inline constexpr int kUnreadOverflowAt = 100;

// Profile view.
inline constexpr std::string_view kProfileLoadingText = "Loading...";
// Has no trailing slash, so a path needs one between the folder and the key, as in
// "Icons/star_gold".
inline constexpr std::string_view kProfileIconFolder = "Icons";
inline constexpr std::string_view kProfileDefaultIconKey = "star_gold";
inline constexpr std::string_view kProfileStateName = "Idle";
inline constexpr float kProfileCharacterX = -300.0f;
inline constexpr float kProfileCharacterY = -275.0f;
inline constexpr float kProfileCharacterScale = 100.0f;
inline constexpr std::string_view kProfileLoadFailedText = "The profile cannot be loaded right now.";
inline constexpr std::string_view kProfileFriendDoneText = "Done: the player is no longer on your list.";
inline constexpr std::string_view kProfileFriendFailedText = "The player cannot be removed right now.";

// Linking, shared by the screen (A, B) and the profile (C, B).
inline constexpr std::string_view kLinkedPrefixA = "";
inline constexpr std::string_view kLinkedSuffixA = " is now linked to your account.";
inline constexpr std::string_view kLinkedPrefixC = "You and ";
// The name goes in the middle with this pair, as in "You and Nova are linked."
inline constexpr std::string_view kLinkedSuffixC = " are linked.";
inline constexpr std::string_view kUnlinkedPrefixB = "";
inline constexpr std::string_view kUnlinkedSuffixB = " is not linked to your account.";
inline constexpr std::string_view kLinkLocalTextA = "That player no longer exists.";
inline constexpr std::string_view kLinkLocalTextB = "Only players on your list can be linked.";
// Gives no cause, unlike the two texts above it, so it suits a failure that neither of them
// describes.
inline constexpr std::string_view kLinkFallbackText = "The link cannot be changed right now.";

// Screen.
inline constexpr std::string_view kPlayerListLeaveScene = "Menu";
inline constexpr std::string_view kNoPagesText = "No players";
// The places have no numbers and are filled in order: the page first, then the page count.
// Arguments 2 and 5 give "Page 2 / 5"; swapped, they would give "Page 5 / 2" with no error.
inline constexpr std::string_view kPageFormat = "Page {} / {}";
// The received count comes first: 3 and 1 give "3 received, 1 sent".
inline constexpr std::string_view kRequestCountFormat = "{} received, {} sent";
// Only the current count is an argument. The 2 is fixed text, so another limit on links needs a
// new wording here.
inline constexpr std::string_view kLinkedCountFormat = "Linked: {} / 2";
inline constexpr float kSearchDelaySeconds = 0.3f;
// The same failure text for every list action (the entry list screen's removal uses it too).
inline constexpr std::string_view kListActionFailedText = "The request failed. Please try again.";
inline constexpr std::string_view kRemovedPrefix = "";
inline constexpr std::string_view kRemovedSuffix = " was removed from your list.";
inline constexpr std::string_view kAcceptedPrefix = "";
// The same wording as kSearchAcceptedSuffix, but a separate constant; edit both if the two screens
// are to keep saying the same.
inline constexpr std::string_view kAcceptedSuffix = " is now on your list.";
inline constexpr std::string_view kDeclinedText = "Request declined.";
inline constexpr std::string_view kCancelledText = "Request cancelled.";

// Picture picker and upload.
inline constexpr std::string_view kPictureFilterName = "Pictures";
// The extensions are written without a dot. Both jpg and jpeg are listed because files of that one
// format use either ending.
inline constexpr std::string_view kPictureExtension1 = "png";
inline constexpr std::string_view kPictureExtension2 = "jpg";
inline constexpr std::string_view kPictureExtension3 = "jpeg";
inline constexpr std::string_view kPictureDialogTitle = "Choose your picture";
inline constexpr std::string_view kPictureLoadButtonText = "Upload";
// 256 * 1024 bytes, the "256 KB" that kPictureTooLargeText writes out by hand, so the two must
// change together. By that wording a file of exactly 262144 bytes is still allowed and one of
// 262145 is not.
inline constexpr std::size_t kPictureMaxBytes = 262144;
inline constexpr std::string_view kPictureTooLargeText = "The picture is too large (256 KB at most).";
inline constexpr std::string_view kPictureSavedText = "Your picture was changed.";
}  // namespace tessivane::lists

namespace tessivane::lists {  // --- entry list screen ---
// The folder of the entry definitions: the battle loader reads its stages from the same one.
inline constexpr std::string_view kEntryFolder = "Battle/Stages";
// The battle scene, when an entry's definition names none.
inline constexpr std::string_view kEntryDefaultScene = "Battle";
// At four entries to a page, nine entries need three pages, the last holding one.
inline constexpr int kEntryPageSize = 4;
// Row and detail numbers; "{}" takes the value in decimal.
inline constexpr std::string_view kEntryNumberFormat = "{}";
// {} the page, {} the page count.
inline constexpr std::string_view kEntryPageFormat = "{} / {}";
inline constexpr std::string_view kEntryAmountPrefix = "Reward: ";
inline constexpr std::string_view kEntryPageLabel = "Entry page";
inline constexpr std::string_view kEntryNoSessionText = "Entry page: no session; nothing sent.";
inline constexpr std::string_view kEntryTransportPrefix = "Entry page: the request failed: ";
inline constexpr std::string_view kEntryRefusedPrefix = "Entry page: the server refused the page: ";
// Lower case and without a full stop because it takes the place of a message at the end of
// kEntryRefusedPrefix: "Entry page: the server refused the page: no message".
inline constexpr std::string_view kEntryRefusedFallback = "no message";
inline constexpr std::string_view kEntryStartFailedPrefix = "Entry list: the battle did not start: ";
// Worded as a reason to follow kEntryStartFailedPrefix: "Entry list: the battle did not start: no
// battle loader".
inline constexpr std::string_view kEntryNoLoaderText = "no battle loader";
inline constexpr std::string_view kLinkRemovedText = "The player is no longer linked.";
inline constexpr std::string_view kEntryListFailureText = "Something went wrong. Please try again.";
}  // namespace tessivane::lists

namespace tessivane::lists {  // --- affiliation ---
// Emblems are Sprites at kAffiliationEmblemFolder/<kind>; the reduced view shows the default one.
inline constexpr std::string_view kAffiliationEmblemFolder = "Affiliation/Emblems";
// Shares its folder with the kind emblems and the two level arts, so no kind text may equal
// "default", "art_low" or "art_high", or two pictures would claim one path. This one is at
// "Affiliation/Emblems/default".
inline constexpr std::string_view kAffiliationDefaultEmblem = "default";
// The level art of the affiliation panel, in the emblem folder.
inline constexpr std::string_view kAffiliationLowLevelArt = "art_low";
inline constexpr std::string_view kAffiliationHighLevelArt = "art_high";

// The bonus of each kind at a level: {0}, {1}, ... are its arguments in order.
inline constexpr std::string_view kAffiliationBonusFormats[5] = {
    "+{0}% attack, +{1} defence, +{2} speed",          "+{0}% skill power, +{1}% critical chance, +{2} focus",
    "+{0} health, +{1} defence, +{2} regeneration",    "+{0} attack, +{1} health, +{2} defence, +{3} speed",
    "+{0}% evasion, +{1} speed, +{2} critical damage",
};
// Runs parallel to kAffiliationBonusFormats: the same index means the same kind in both, so
// reorder them together. AffiliationKindNumber counts from 1, so the index is its result minus 1;
// its 0 for an unknown kind must be caught first, or the index would fall before the array. A
// sixth text would not compile, but a forgotten one would, leaving an empty entry at the end.
inline constexpr std::string_view kAffiliationDescriptions[5] = {
    "The River flows around every obstacle. Members strike harder, guard better and move first.",
    "The Ember burns from within. Members cast stronger skills and find weak spots more often.",
    "The Stone does not yield. Members carry more health and recover between blows.",
    "The Gale is everywhere at once. Members hit, endure and outpace in equal measure.",
    "The Shade is never where the blow lands. Members dodge, outpace and hit where it hurts.",
};

// Puts the rule of MayJoinAffiliation into words, with the numbers typed in. Stages count from 0
// there, so kAffiliationRequiredStage = 1 is the "second stage". Level 20 in stage 1 passes, level
// 19 does not, and neither does level 20 in stage 2, because the stage must match exactly. If
// either constant changes, this text has to follow.
inline constexpr std::string_view kAffiliationNotAvailableText =
    "Affiliations open at level 20 in the second stage.";
inline constexpr std::string_view kAffiliationNoneLevelText = "No affiliation";
// The leading space separates it from the number, as in "120 points".
inline constexpr std::string_view kAffiliationPointsSuffix = " points";
inline constexpr std::string_view kAffiliationNameSuffix = " AFFILIATION";
inline constexpr std::string_view kAffiliationLeaveQuestionPrefix = "Leave ";
// Begins with the question mark, so the affiliation's name must come straight before it with no
// space.
inline constexpr std::string_view kAffiliationLeaveQuestionSuffix = "? Your affiliation level is lost.";
inline constexpr std::string_view kAffiliationJoinQuestionPrefix = "Join ";
inline constexpr std::string_view kAffiliationJoinQuestionSuffix = "? You can leave again later.";
// {0}: the next level, {1}: its cost in points.
inline constexpr std::string_view kAffiliationLevelUpQuestion =
    "Raise your affiliation to level {0} for {1} points?";
inline constexpr std::string_view kAffiliationLevelPrefix = "Level ";
// Pairs with kAffiliationCostPrefix. For a member at level 3 the next level is 4, and
// AffiliationLevelCost(4) is 50, giving "Next: level 4" and "Cost: 50".
inline constexpr std::string_view kAffiliationNextLevelPrefix = "Next: level ";
inline constexpr std::string_view kAffiliationCostPrefix = "Cost: ";
// For a member at level 10, the maximum: AffiliationLevelCost(11) returns no value, so there is
// neither a next level nor a cost to print.
inline constexpr std::string_view kAffiliationNoNextLevelText = "No further level.";

// Notices (the affiliation panel) and cost-label texts (the level panel).
inline constexpr float kAffiliationNoticeSeconds = 3.0f;
inline constexpr std::string_view kAffiliationLeftText = "You left your affiliation.";
// The client's own wording for the refusal code "not_member" (kAffiliationNotMemberCode), the one
// code it does not leave to the server to explain.
inline constexpr std::string_view kAffiliationNotMemberText = "You do not belong to an affiliation.";
inline constexpr std::string_view kAffiliationRequestFailedText = "Cannot reach the server. Please try again.";
inline constexpr std::string_view kAffiliationUnreadableText = "The server's answer could not be read.";
// The last of three different failures: no connection, an answer that cannot be read, and an
// answer that says no. Only in this case did the server understand and decline the request.
inline constexpr std::string_view kAffiliationFailedText = "The server refused the request.";

// Log labels (each line: "<label>: ...") and prefixes.
inline constexpr std::string_view kAffiliationActionLabel = "Affiliation leave";
inline constexpr std::string_view kAffiliationChoiceLabel = "Affiliation choice";
inline constexpr std::string_view kAffiliationLevelUpLabel = "Affiliation level-up";
// Already contains its colon and space, unlike the three labels above, which are bare names; the
// name of the missing art is appended as it is.
inline constexpr std::string_view kAffiliationArtMissingPrefix = "AffiliationPanel: level art missing: ";
inline constexpr std::string_view kAffiliationNoHostText = "AffiliationOpener: no popup host in the scene";
}  // namespace tessivane::lists
