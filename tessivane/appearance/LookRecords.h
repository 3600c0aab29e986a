#pragma once
// The item-look records that menu-panel replies carry and hand unchanged to the row displays:
// RewardLook to LayeredDisplayE, ItemListRecord to LayeredDisplayB. JSON members are the field names.

#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

namespace tessivane::appearance {

// A list panel's look data for one item key.
struct RewardLook {
  std::string key;          // the item it belongs to
  std::string title;        // the category text shown in the tooltip
  int32_t firstValue = 0;   // the level value
  std::string partName;     // an icon sprite key or a colour name
  int32_t secondValue = 0;  // the extra value, shown when positive
  // Carried by the server; the client does not read them.
  std::string reservedText;
  int32_t reservedValue = 0;
};
ENGINE_JSON_RECORD(RewardLook, key, title, firstValue, partName, secondValue, reservedText, reservedValue)

// An item list screen's look data for one category and key.
struct ItemListRecord {
  std::string key;
  std::string category;
  int32_t levelValue = 0;
  std::string iconName;  // an icon sprite name, used as given
  int32_t secondValue = 0;
  int32_t thirdValue = 0;
};
ENGINE_JSON_RECORD(ItemListRecord, key, category, levelValue, iconName, secondValue, thirdValue)

}  // namespace tessivane::appearance
