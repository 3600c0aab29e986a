#pragma once
// The list service's exchanges with the server, shared with the sandbox: endpoint paths, form fields
// and the texts both sides compare. The JSON members are the field names of ListRecords.h.

#include <string_view>

#include "tessivane/core/Protocol.h"

namespace tessivane::core::protocol {

inline constexpr std::string_view kListPagePath = "/list/page";
inline constexpr std::string_view kListChoicePath = "/list/choice";
inline constexpr std::string_view kListActionAPath = "/list/request";
inline constexpr std::string_view kListActionBPath = "/list/cancel";
inline constexpr std::string_view kListActionCPath = "/list/remove";
inline constexpr std::string_view kListTogglePath = "/list/toggle";
inline constexpr std::string_view kListDetailPath = "/list/detail";
inline constexpr std::string_view kListStatusPath = "/list/status";
inline constexpr std::string_view kListNumberLookupPath = "/list/find-number";
inline constexpr std::string_view kListTextLookupPath = "/list/find-text";
inline constexpr std::string_view kSearchField = "search";
// The pending entry of a choice and of action B.
inline constexpr std::string_view kEntryIdField = "entryId";
inline constexpr std::string_view kToggleIdField = kPeerIdField;
// Shared with the battle's action requests.
inline constexpr std::string_view kChoiceField = "choice";
inline constexpr std::string_view kAcceptText = "accept";
inline constexpr std::string_view kDeclineText = "decline";
inline constexpr std::string_view kNumberField = "number";
inline constexpr std::string_view kLookupTextField = "query";

}  // namespace tessivane::core::protocol
