/*
 * Supplies the wording, limits and timing of the player list as compile-time constants. Sentences
 * about a player come as a prefix and a suffix that the caller joins around the name, while texts
 * with numbers have {} places filled from left to right.
 */
#pragma once
// Texts of the player list screen, its rows and its profile view, which they and the tests share.

#include <cstddef>
#include <string_view>

namespace tessivane::lists {

// Profile view.
inline constexpr std::string_view kProfileLoadingText = "Loading...";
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
// The leading space matters: ToggleLink joins prefix, name and suffix with nothing between them.
inline constexpr std::string_view kLinkedSuffixA = " is now linked to your account.";
inline constexpr std::string_view kLinkedPrefixC = "You and ";
inline constexpr std::string_view kLinkedSuffixC = " are linked.";
inline constexpr std::string_view kUnlinkedPrefixB = "";
inline constexpr std::string_view kUnlinkedSuffixB = " is not linked to your account.";
inline constexpr std::string_view kLinkLocalTextA = "That player no longer exists.";
inline constexpr std::string_view kLinkLocalTextB = "Only players on your list can be linked.";
inline constexpr std::string_view kLinkFallbackText = "The link cannot be changed right now.";

// Screen.
inline constexpr std::string_view kPlayerListLeaveScene = "Menu";
// Shown in place of the page format when the reply's page count is below 1.
inline constexpr std::string_view kNoPagesText = "No players";
// The page, then the page count: page 2 of 5 reads "Page 2 / 5".
inline constexpr std::string_view kPageFormat = "Page {} / {}";
// Incoming requests come first, then outgoing ones; swapping the words means swapping the
// arguments too.
inline constexpr std::string_view kRequestCountFormat = "{} received, {} sent";
// The 2 is fixed text that matches the two linked ids of a page reply; only the count is filled
// in.
inline constexpr std::string_view kLinkedCountFormat = "Linked: {} / 2";
// Waiting time after the last change of the search text; every further change starts it again.
inline constexpr float kSearchDelaySeconds = 0.3f;
// The same failure text for every list action (the entry list screen's removal uses it too).
inline constexpr std::string_view kListActionFailedText = "The request failed. Please try again.";
inline constexpr std::string_view kRemovedPrefix = "";
inline constexpr std::string_view kRemovedSuffix = " was removed from your list.";
inline constexpr std::string_view kAcceptedPrefix = "";
inline constexpr std::string_view kAcceptedSuffix = " is now on your list.";
inline constexpr std::string_view kDeclinedText = "Request declined.";
inline constexpr std::string_view kCancelledText = "Request cancelled.";

// Picture picker and upload.
inline constexpr std::string_view kPictureFilterName = "Pictures";
// Also the dialog's default filter. The extensions are written without a dot.
inline constexpr std::string_view kPictureExtension1 = "png";
inline constexpr std::string_view kPictureExtension2 = "jpg";
inline constexpr std::string_view kPictureExtension3 = "jpeg";
inline constexpr std::string_view kPictureDialogTitle = "Choose your picture";
inline constexpr std::string_view kPictureLoadButtonText = "Upload";
// 256 * 1024 bytes, inclusive: a file of 262144 bytes passes and one of 262145 is refused.
inline constexpr std::size_t kPictureMaxBytes = 262144;
// The limit is spelled out here, so it has to change together with kPictureMaxBytes.
inline constexpr std::string_view kPictureTooLargeText = "The picture is too large (256 KB at most).";
inline constexpr std::string_view kPictureSavedText = "Your picture was changed.";

}  // namespace tessivane::lists
