#pragma once
// The selector's look keys, which the selection panel shares, and the log lines its tests compare.

#include <string_view>

namespace tessivane::appearance {

inline constexpr std::string_view kSelectorFigureKeyPrefix = "body_";
inline constexpr std::string_view kSelectorKey1 = "costume_linen";
inline constexpr std::string_view kSelectorKey3 = "companion_fox";
inline constexpr std::string_view kSelectorKey4 = "aura_ember";
inline constexpr std::string_view kSelectorNoFigureAssetText =
    "AppearanceSelector: missing figure asset for level ";
inline constexpr std::string_view kSelectorNoNamesText = "AppearanceSelector: no names to choose from";

}  // namespace tessivane::appearance
