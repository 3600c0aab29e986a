#pragma once
// The look variant: assets that hold a text, a sprite or a placement in two variants give the first
// when the player's variant text, lower-cased, equals the one fixed variant text, and the second for
// any other text (the empty text included).

#include <string>
#include <string_view>

namespace tessivane::core {

class LookVariant {
 public:
  static bool IsFirst(std::string_view variantText);
  // The text callers hand to the variant getters: the player-data store's variant text lower-cased
  // while a store lives, else the fixed variant text (which selects the first variant).
  static std::string Current();

  template <class T>
  static const T& Pick(std::string_view variantText, const T& first, const T& second) {
    return IsFirst(variantText) ? first : second;
  }
};

}  // namespace tessivane::core
