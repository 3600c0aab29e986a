#pragma once
// The item card's (display A) click log lines and count prefix, which the card tests compare.

#include <string_view>

#include "tessivane/appearance/Constants.h"

namespace tessivane::appearance {

// Item card (display A): the log lines of its three click handlers, each followed by the item key.
inline constexpr std::string_view kItemCardClickedText = "ItemCard: card clicked: ";
inline constexpr std::string_view kItemCardEquipText = "ItemCard: equip clicked: ";
// The held-count label's prefix: the amount prefix of the list panel's rows (display E).
inline constexpr std::string_view kItemCardCountPrefix = kAmountPrefix;

}  // namespace tessivane::appearance
