#pragma once
// Texts of the item category screen that the tests compare.

#include <string_view>

namespace tessivane::panels {

inline constexpr std::string_view kItemsEquippedText = "Item equipped.";

}  // namespace tessivane::panels
