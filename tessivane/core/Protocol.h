#pragma once
// The client core's wire protocol, shared with the sandbox's routes: endpoint paths, form field names
// and JSON member names. One text per role.
//
// Every reply carries `success` and `message` and may carry `redirect`. The members of the core's
// reply records (PlayerDataReply, KeyDetail, ItemDetail, ...) go under their field names, except
// where a record maps a member to one of the names below.

#include <string_view>

namespace tessivane::core::protocol {

// --- form fields ---
// First field of every request that carries the session.
inline constexpr std::string_view kSessionField = "session";
// The second store's two requests: a JSON array of key texts.
inline constexpr std::string_view kKeysField = "keys";
inline constexpr std::string_view kItemKeysField = "itemKeys";

// --- endpoint paths (appended to ApiConfig.baseUrl as they are) ---
inline constexpr std::string_view kPlayerDataPath = "/player/data";
inline constexpr std::string_view kKeyDetailsPath = "/player/key-details";
inline constexpr std::string_view kItemDetailsPath = "/player/item-details";

// --- JSON members shared by every reply ---
inline constexpr std::string_view kSuccessMember = "success";
inline constexpr std::string_view kMessageMember = "message";
inline constexpr std::string_view kRedirectMember = "redirect";
// The list of the second store's replies.
inline constexpr std::string_view kItemsMember = "items";
// The player-data reply's counter record.
inline constexpr std::string_view kCounterMember = "counter";

// --- settings panel ---
inline constexpr std::string_view kSignOutPath = "/account/sign-out";

}  // namespace tessivane::core::protocol
