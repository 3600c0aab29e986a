#pragma once
// Texts of the quantity picker that its tests compare.

#include <string_view>

#include "tessivane/core/Constants.h"

namespace tessivane::lists {

// The two kinds of amount are the two currency codes (lower case, so that a lower-cased kind can
// equal them); a sale always uses the primary one.
inline constexpr std::string_view kPrimaryKindText = core::kCurrencyCodeA;
inline constexpr std::string_view kSecondaryKindText = core::kCurrencyCodeB;
inline constexpr std::string_view kPurchaseModeWord = "Buy";
inline constexpr std::string_view kSaleModeWord = "Sell";
// {0} the mode word, {1} the quantity, {2} the item's name.
inline constexpr std::string_view kQuantitySummaryFormat = "{0} {1} x {2}";
inline constexpr std::string_view kEmptyText = "";
inline constexpr int kPurchaseMaxQuantity = 99;

}  // namespace tessivane::lists
