#pragma once
// ItemCard: one held item as the category items screen hands it to its item cards (LayeredDisplayA).
// The screen fills it from the player's category list and the second data store's entry; the card
// reads itemId, itemType, requiredLevel, usable, text1 (icon key or colour name), bonus and count.

#include <cstdint>
#include <optional>
#include <string>

namespace tessivane::appearance {

struct ItemCard {
  std::string caption;   // not set by the screen
  std::string itemId;    // the item key
  std::string itemType;  // the category text
  int32_t requiredLevel = 0;
  int32_t number1 = 0;           // the ItemDetail's numberE
  int32_t usable = 0;            // 1 = the item can be used
  std::string text1;             // an icon sprite key or a colour name
  std::string text2;             // its textA (the use type)
  int32_t number2 = 0;           // its numberB
  int32_t number3 = 0;           // its numberC
  std::string text3;             // its textB
  std::optional<int32_t> bonus;  // the screen always sets it
  int32_t count = 0;             // how many the player holds
};

}  // namespace tessivane::appearance
