#pragma once
// Texts of the mailbox screen that its rows, the content and the tests share.

#include <string_view>

namespace tessivane::panels {

inline constexpr std::string_view kMailRowTitlePath = "Title";
inline constexpr std::string_view kMailRowDatePath = "Date";
inline constexpr std::string_view kMailRowBadgePath = "Badge";
inline constexpr std::string_view kMailboxEmptyText = "Your mailbox is empty.";
inline constexpr std::string_view kMailboxLoadFailedText = "The mailbox could not be loaded.";
inline constexpr std::string_view kMailboxUnreadableText = "The server sent a mailbox the game cannot read.";

}  // namespace tessivane::panels
