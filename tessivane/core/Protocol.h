#pragma once
// The names of the wire protocol every exchange shares, with the sandbox's routes too: the session
// field, the members of every reply, and the texts and ids several exchanges use. The names of one
// exchange sit beside the code that speaks it (data/StoreProtocol.h, interface/SettingsProtocol.h,
// services/FeedProtocol.h, services/PictureProtocol.h, services/ListProtocol.h). One text per role.
//
// Every reply carries `success` and `message` and may carry `redirect`. The members of the core's
// reply records go under their field names, except where a record maps a member to a protocol name.

#include <array>
#include <string_view>

namespace tessivane::core::protocol {

// First field of every request that carries the session.
inline constexpr std::string_view kSessionField = "session";

// --- JSON members shared by every reply ---
inline constexpr std::string_view kSuccessMember = "success";
inline constexpr std::string_view kMessageMember = "message";
inline constexpr std::string_view kRedirectMember = "redirect";

// --- fields several exchanges use ---
// The peer of a feed page request and of a read notice (also the list toggle's id field).
inline constexpr std::string_view kPeerIdField = "peerId";
// Shared with every paged list request of the game (customisation screen, menu panels).
inline constexpr std::string_view kPageField = "page";
// A listed player (actions A and C, detail, status; two menu-panel requests use it too).
inline constexpr std::string_view kIdField = "id";

// --- texts the server and the client compare ---
// The exact `message` the server sends when a session is no longer valid (the sandbox sends it too).
inline constexpr std::string_view kSessionExpiredMessage = "Session expired";

// The nine category texts (lower case: displays and the battle compare them lower-cased). Lists 3 and
// 4 also answer to a second text, the one the character rig uses.
inline constexpr std::array<std::string_view, 7> kCategoryTexts = {"costume", "companion", "aura",  "body",
                                                                   "item",    "emblem",    "banner"};

// The seven skill categories (the skill shop's tabs, an owned skill's category). The first five are
// restricted, a player holds at most two or three of them, and they are also the five affiliation
// kinds; the last two are free.
inline constexpr std::array<std::string_view, 7> kSkillCategoryTexts = {"river", "ember", "stone", "gale",
                                                                        "shade", "swift", "guard"};

// The two currencies items are bought in (lower case); a sale always uses the first. The roster
// entry's state text is the first.
inline constexpr std::string_view kCurrencyCodeA = "coins";
inline constexpr std::string_view kCurrencyCodeB = "gems";

}  // namespace tessivane::core::protocol
