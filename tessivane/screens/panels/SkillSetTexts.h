#pragma once
// Texts of the skill set screens that several of their files and the tests share.

#include <string_view>

namespace tessivane::panels {

inline constexpr std::string_view kSkillSetPreviewActorKey = "preview";
inline constexpr std::string_view kSkillSetLevelFormat = "Lv. {}";
// The category of a set's skill that the player no longer lists (shown in its tooltip).
inline constexpr std::string_view kSkillSetStandbyCategory = "stand-by";
inline constexpr std::string_view kSkillSetAssetMissingLog = "SkillSetScreen: no skill asset for ";
inline constexpr std::string_view kSkillSetSavedMessage = "Skill sets saved.";
inline constexpr std::string_view kSkillSetSelectedMessage = "Skill set selected.";
inline constexpr std::string_view kSkillSetNameEmptyMessage = "Please enter a name.";
inline constexpr std::string_view kSkillSetNameTooLongMessage = "A name has at most 10 characters.";
inline constexpr std::string_view kSkillSetRenameFailedMessage = "Could not reach the server. Please try again.";
inline constexpr std::string_view kSkillSetRenameReplyLog = "SkillSetOverviewScreen: rename reply ";
inline constexpr std::string_view kSkillSetRenameUnreadableLog =
    "SkillSetOverviewScreen: the rename reply cannot be read: ";
inline constexpr std::string_view kSkillSetRenamedMessage = "Skill set renamed.";
inline constexpr std::string_view kSkillSetNameTakenMessage = "Another set already has that name.";

}  // namespace tessivane::panels
