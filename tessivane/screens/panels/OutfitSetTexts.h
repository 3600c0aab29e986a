#pragma once
// Names and texts of the outfit set panel that the tests compare.

#include <string_view>

#include "tessivane/core/Constants.h"

namespace tessivane::panels {

// The kinds handed to the cards: the wearable category of each slot.
inline constexpr std::string_view kOutfitKind1 = core::kCategoryTexts[0];
inline constexpr std::string_view kOutfitKind2 = core::kCategoryTexts[3];
inline constexpr std::string_view kOutfitKind3 = core::kCategoryTexts[1];
inline constexpr std::string_view kOutfitKind4 = core::kCategoryTexts[2];
// Preview 1 wears the second look variant, preview 2 the cards' default one.
inline constexpr std::string_view kOutfitLookKey1 = "north";
inline constexpr std::string_view kOutfitLookKey2 = core::kLookVariantFirst;
inline constexpr std::string_view kOutfitDescriptionPath = "Panels/OutfitSetInfo";
inline constexpr std::string_view kOutfitAcquiredText = "The outfit set is yours.";

}  // namespace tessivane::panels
