#pragma once
// The affiliation panels' wire names.

#include <string_view>

namespace tessivane::lists::protocol {

// Leaves the player's affiliation (session only).
inline constexpr std::string_view kAffiliationActionPath = "/affiliation/leave";
// Joins the kind in kAffiliationKindField.
inline constexpr std::string_view kAffiliationChoicePath = "/affiliation/choose";
inline constexpr std::string_view kAffiliationKindField = "kind";
// Raises the affiliation one level for its points (session only).
inline constexpr std::string_view kAffiliationLevelUpPath = "/affiliation/level-up";
// The action reply's refusal code, and the one code the client words itself.
inline constexpr std::string_view kAffiliationCodeMember = "code";
inline constexpr std::string_view kAffiliationNotMemberCode = "not_member";

}  // namespace tessivane::lists::protocol
