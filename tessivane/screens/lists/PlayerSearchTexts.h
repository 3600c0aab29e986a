/*
 * Defines fixed English texts as inline compile-time constants, so files that include this header
 * share one definition and a changed wording reaches them together.
 */
#pragma once
// Texts of the player search panel that its tests compare.

#include <string_view>

namespace tessivane::lists {

inline constexpr std::string_view kSearchInvalidIdText = "Type a player number above 0.";
inline constexpr std::string_view kSearchNotFoundText = "No player found with that number.";
inline constexpr std::string_view kSearchSendText = "Send request";
inline constexpr std::string_view kSearchAcceptText = "Accept";
inline constexpr std::string_view kSearchRelatedText = "On your list";
// The trailing space belongs to the text, because what is joined on follows directly: with "Mira"
// between prefix and suffix the line reads "Request sent to Mira."
inline constexpr std::string_view kSearchSentPrefix = "Request sent to ";
inline constexpr std::string_view kSearchSentSuffix = ".";
inline constexpr std::string_view kSearchSendFailedText = "The request could not be sent.";
inline constexpr std::string_view kSearchAcceptedPrefix = "";
// The leading space keeps a name joined in front apart from "is".
inline constexpr std::string_view kSearchAcceptedSuffix = " is now on your list.";
inline constexpr std::string_view kSearchAcceptFailedText = "The request could not be accepted.";
inline constexpr std::string_view kSearchRequestNotFoundText = "That player's request was not found.";
inline constexpr std::string_view kSearchNoListServiceText = "PlayerSearchPanel: no list service";

}  // namespace tessivane::lists
