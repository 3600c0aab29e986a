#pragma once
// The entry list screen's wire names.

#include <string_view>

#include "tessivane/core/Protocol.h"

namespace tessivane::lists::protocol {

inline constexpr std::string_view kEntryPagePath = "/entries/page";
inline constexpr std::string_view kEntryCategoryField = "category";
// The same field name as the player list's page.
inline constexpr std::string_view kEntryPageField = core::protocol::kPageField;
inline constexpr std::string_view kEntryPageSizeField = "pageSize";
// The two categories the screen opens.
inline constexpr std::string_view kEntryCategoryFirst = "campaign";
inline constexpr std::string_view kEntryCategorySecond = "challenge";
// EntryRecord::remaining when the entry may be started any number of times.
inline constexpr int kEntryUnlimited = -1;
// The statusCode of a link status reply that says no link is left.
inline constexpr std::string_view kLinkRemovedStatus = "none";

}  // namespace tessivane::lists::protocol
