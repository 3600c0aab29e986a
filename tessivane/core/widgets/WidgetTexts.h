#pragma once
// Texts and names of the core widgets that other modules, the content and the tests share.

#include <string_view>

#include "tessivane/core/Protocol.h"

namespace tessivane::core {

// The roster tab selected at first: the text of the first item category.
inline constexpr std::string_view kRosterDefaultTabName = protocol::kSkillCategoryTexts[0];
inline constexpr std::string_view kClickSoundPrefix = "ClickSoundPlayer: playing ";
inline constexpr std::string_view kClickSoundNoClip = "(no clip)";
inline constexpr std::string_view kCanvasSortingDefaultLayer = "Default";
inline constexpr int kCanvasSortingDefaultOrder = 10;
inline constexpr std::string_view kMaterialEffectShader = "UI/GlowPulse";
inline constexpr std::string_view kMaterialEffectColourProperty = "_GlowColor";
inline constexpr std::string_view kMaterialEffectAmountProperty = "_GlowAmount";
inline constexpr std::string_view kMaterialEffectSwitchProperty = "_GlowOn";
inline constexpr std::string_view kMaterialEffectDefaultColour = "#FFD54A";
// Hover texts. The title and the description lead are the look displays' too (their tooltips'
// opening, closing and separator texts): one definition, so an item reads the same everywhere.
inline constexpr std::string_view kTooltipTitleOpen = "<b>";
inline constexpr std::string_view kTooltipTitleClose = "</b>\n";
// The description after a blank line.
inline constexpr std::string_view kTooltipDescriptionLead = "\n\n";

}  // namespace tessivane::core
