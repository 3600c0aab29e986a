#pragma once
// The player list screen's wire texts: link statuses and refusals its screen and profile view compare.

#include <string_view>

namespace tessivane::lists {

// The link toggle's statusCode when the player is now linked to the account (kLinkRemovedStatus, in
// EntryListProtocol.h, when the toggle unlinked them).
inline constexpr std::string_view kLinkedStatusCode = "listed";
// Two refusals of the link request that get a text of the client's own: an unknown player, and one
// not on the account's list.
inline constexpr std::string_view kLinkServerTextA = "No such player.";
inline constexpr std::string_view kLinkServerTextB = "Not listed.";

}  // namespace tessivane::lists
