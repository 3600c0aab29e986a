#pragma once
// The reward card's category folds, tooltip texts and warning, which the display tests compare.

#include <array>
#include <string_view>

#include "tessivane/core/Constants.h"

namespace tessivane::appearance {

// The reward card folds these category texts (after lower-casing) onto animated B and the figure:
// the catalogue texts of both, so a reward named by the player-data store's text still draws.
inline constexpr std::array<std::string_view, 2> kRewardAnimatedBTexts = {core::kCategoryTexts[2], "glow"};
inline constexpr std::array<std::string_view, 3> kRewardFigureTexts = {core::kCategoryTexts[3], "skin", "build"};
inline constexpr std::string_view kRewardUnknownCategoryWarning = "RewardItemDisplay: unrecognised item category: ";
inline constexpr std::string_view kRewardCategorySuffix = " item";
inline constexpr std::string_view kRewardAmountLineFormat = "\nAmount: {}";
inline constexpr std::string_view kRewardItemFormat = "<b>{}</b>\nAmount: {}";

}  // namespace tessivane::appearance
