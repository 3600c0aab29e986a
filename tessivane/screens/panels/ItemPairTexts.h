#pragma once
// Texts and asset paths of the item pair panel that the content and the tests share.

#include <string_view>

namespace tessivane::panels {

// The two items' info assets (display name and picture).
inline constexpr std::string_view kItemPairFirstItemPath = "Panels/ItemPair/pair_lantern";
inline constexpr std::string_view kItemPairSecondItemPath = "Panels/ItemPair/pair_compass";
inline constexpr std::string_view kItemPairConnectionText = "Cannot reach the server. Please try again.";
inline constexpr std::string_view kItemPairDetailsWarning = "Item pair details unreadable: ";

}  // namespace tessivane::panels
