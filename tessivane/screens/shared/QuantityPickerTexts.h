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

}  // namespace tessivane::lists
