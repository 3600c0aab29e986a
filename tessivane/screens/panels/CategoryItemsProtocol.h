#pragma once
// The item category screen's wire names.

#include <string_view>

namespace tessivane::panels::protocol {

// Puts on one held item, or saves the look colour (the type field is then kItemsColourCategory).
inline constexpr std::string_view kEquipItemPath = "/items/equip";
inline constexpr std::string_view kEquipItemField = "item";
inline constexpr std::string_view kEquipTypeField = "type";
// The colour tab's key and the type under which a look colour is posted.
inline constexpr std::string_view kItemsColourCategory = "colour";

}  // namespace tessivane::panels::protocol
