#pragma once
// The skill set screens' wire names.

#include <string_view>

namespace tessivane::panels::protocol {

// Select-set: makes a set (by name) the current one. Save-sets: replaces the player's sets with a JSON
// array of {name, keys} records. Rename-set: renames one set; a refusal because another set already
// has the name carries kSkillSetNameTakenMarker as its message.
inline constexpr std::string_view kSkillSetSelectPath = "/skill-sets/select";
inline constexpr std::string_view kSkillSetSavePath = "/skill-sets/save";
inline constexpr std::string_view kSkillSetRenamePath = "/skill-sets/rename";
inline constexpr std::string_view kSkillSetNameField = "setName";
inline constexpr std::string_view kSkillSetsField = "sets";
inline constexpr std::string_view kSkillSetOldNameField = "oldName";
inline constexpr std::string_view kSkillSetNewNameField = "newName";
inline constexpr std::string_view kSkillSetNameTakenMarker = "name_taken";

}  // namespace tessivane::panels::protocol
