#pragma once
// Texts of the skill shop (RosterPanel) that its tests compare.

#include <string_view>

namespace tessivane::lists {

// Where the shop goes back to.
inline constexpr std::string_view kSkillShopReturnScene = "Menu";
// The preview actor's key: no battle unit's, so nothing meant for a unit reaches the preview.
inline constexpr std::string_view kSkillPreviewActorKey = "skill-preview";
inline constexpr std::string_view kSkillPageSeparator = " / ";
inline constexpr std::string_view kSkillShopLabel = "RosterPanel";
inline constexpr std::string_view kSkillAssetsLoadedPrefix = "RosterPanel: loaded ";
inline constexpr std::string_view kSkillAssetsLoadedSuffix = " skill assets.";
inline constexpr std::string_view kSkillNoSessionServiceLog =
    "RosterPanel: no session service; the page is not loaded.";
inline constexpr std::string_view kSkillNoSessionServiceMessage = "The game is not ready yet. Please try again.";
inline constexpr std::string_view kSkillNoSessionLog = "RosterPanel: no session; the page is not loaded.";
inline constexpr std::string_view kSkillNoSessionMessage = "Please sign in first.";
inline constexpr std::string_view kSkillNetworkFailureMessage = "Cannot reach the skill shop. Please try again.";
inline constexpr std::string_view kSkillUnreadableMessage = "The skill shop sent an answer the game cannot read.";
inline constexpr std::string_view kSkillLevelTooLowMessage = "Your level is too low for this skill.";
inline constexpr std::string_view kSkillBoughtMessage = "Skill learned!";
inline constexpr std::string_view kSkillRowWithoutViewLog = "RosterPanel: the row prefab has no SpriteSwapToggle.";
// Confirmation: "Buy <name> for <price> <currency kind>?"
inline constexpr std::string_view kSkillConfirmText1 = "Buy ";
inline constexpr std::string_view kSkillConfirmText2 = " for ";
inline constexpr std::string_view kSkillConfirmText3 = " ";
inline constexpr std::string_view kSkillConfirmText4 = "?";
inline constexpr std::string_view kSkillPreviewStartLog = "RosterPanel: preview requested.";
inline constexpr std::string_view kSkillPreviewNoAssetLog = "RosterPanel: no skill selected to preview.";
inline constexpr std::string_view kSkillPreviewSkillPrefix = "RosterPanel: previewing ";
inline constexpr std::string_view kSkillPreviewClearedLog = "RosterPanel: old preview removed.";
inline constexpr std::string_view kSkillPreviewCharacterLog = "RosterPanel: preview character placed.";
inline constexpr std::string_view kSkillPreviewBadColourLog = "RosterPanel: the look colour is not a colour: ";
inline constexpr std::string_view kSkillOutfitLabel1 = "RosterPanel: outfit 1 ";
inline constexpr std::string_view kSkillOutfitLabel2 = ", outfit 2 ";
inline constexpr std::string_view kSkillOutfitLabel3 = ", outfit 3 ";
inline constexpr std::string_view kSkillOutfitLabel4 = ", outfit 4 ";

}  // namespace tessivane::lists
