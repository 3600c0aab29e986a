#pragma once
// Texts and names of the core widgets that the skill shop, the content and the tests share.

#include <string_view>

#include "tessivane/core/Protocol.h"

namespace tessivane::core {

// The roster tab selected at first: the text of the first item category.
inline constexpr std::string_view kRosterDefaultTabName = protocol::kSkillCategoryTexts[0];
inline constexpr std::string_view kClickSoundPrefix = "ClickSoundPlayer: playing ";
inline constexpr std::string_view kClickSoundNoClip = "(no clip)";
inline constexpr std::string_view kMaterialEffectShader = "UI/GlowPulse";
inline constexpr std::string_view kMaterialEffectColourProperty = "_GlowColor";
inline constexpr std::string_view kMaterialEffectAmountProperty = "_GlowAmount";
inline constexpr std::string_view kMaterialEffectSwitchProperty = "_GlowOn";

}  // namespace tessivane::core
