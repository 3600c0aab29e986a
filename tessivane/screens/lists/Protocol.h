#pragma once
// The wire texts of the list and feed screens (endpoint paths, form field names, reply members, marker
// texts), shared with the loopback server. One text per role; the session field is the core's.

#include <string_view>

#include "tessivane/core/Protocol.h"
#include "tessivane/core/services/ListProtocol.h"

namespace tessivane::lists {  // --- player search panel ---
namespace protocol {
// A request to be listed goes to the list service's action A, with the id field its action C uses.
inline constexpr std::string_view kSearchSendRequestPath = core::protocol::kListActionAPath;
inline constexpr std::string_view kSearchUserIdField = core::protocol::kIdField;
// The relation of the found player to the local one, as the lookup reply's `relation`.
inline constexpr std::string_view kSearchRelationUnrelated = "none";
inline constexpr std::string_view kSearchRelationIncoming = "pending";   // the found player asked us
inline constexpr std::string_view kSearchRelationPending = "requested";  // we asked the found player
inline constexpr std::string_view kSearchRelationRelated = "listed";
}  // namespace protocol
}  // namespace tessivane::lists

namespace tessivane::lists {  // --- character creation ---
namespace protocol {
inline constexpr std::string_view kNameCheckPath = "/lists/creation/name-check";
inline constexpr std::string_view kCreationPath = "/lists/creation/create";
inline constexpr std::string_view kCreationNameField = "name";
inline constexpr std::string_view kCreationPartField = "part";
inline constexpr std::string_view kCreationLevelField = "level";
inline constexpr std::string_view kCreationFirstKindField = "kind1";
inline constexpr std::string_view kCreationSecondKindField = "kind2";
inline constexpr std::string_view kCreationFlagField = "flag";
inline constexpr std::string_view kCreationColourField = "colour";
// The replies are plain text; the client looks for these markers in them. Each holds a character that
// no name may hold, so no reply that repeats a name can carry one by accident.
inline constexpr std::string_view kNameFreeMarker = "[name:free]";
inline constexpr std::string_view kNameTakenMarker = "[name:taken]";
inline constexpr std::string_view kCreatedMarker = "[character:created]";
}  // namespace protocol
}  // namespace tessivane::lists

namespace tessivane::lists {  // --- skill shop ---
namespace protocol {
// The skill shop's path under the base address; its two endpoints follow it.
inline constexpr std::string_view kSkillShopPath = "/skill-shop";
inline constexpr std::string_view kSkillPagePath = "/page";
inline constexpr std::string_view kSkillBuyPath = "/buy";
inline constexpr std::string_view kSkillCategoryField = "category";
inline constexpr std::string_view kSkillPageField = "page";
inline constexpr std::string_view kSkillKeyField = "skill";
// The roster's first tab is the first skill category; the first five are restricted, the last two free.
inline constexpr auto kSkillCategoryTexts = core::protocol::kSkillCategoryTexts;
inline constexpr std::size_t kRestrictedSkillCategoryCount = 5;
// An offer priced in this kind shows the primary currency mark; any other kind the secondary one.
inline constexpr std::string_view kPrimaryCurrencyKind = core::protocol::kCurrencyCodeA;
}  // namespace protocol
}  // namespace tessivane::lists

namespace tessivane::lists {  // --- player list screen ---
// The link toggle's statusCode when the player is now linked to the account (kLinkRemovedStatus when
// the toggle unlinked them).
inline constexpr std::string_view kLinkedStatusCode = "listed";
// Two refusals of the link request that get a text of the client's own: an unknown player, and one
// not on the account's list.
inline constexpr std::string_view kLinkServerTextA = "No such player.";
inline constexpr std::string_view kLinkServerTextB = "Not listed.";
}  // namespace tessivane::lists

namespace tessivane::lists {  // --- entry list screen ---
namespace protocol {
inline constexpr std::string_view kEntryPagePath = "/entries/page";
inline constexpr std::string_view kEntryCategoryField = "category";
// The same field name as the player list's page.
inline constexpr std::string_view kEntryPageField = core::protocol::kPageField;
inline constexpr std::string_view kEntryPageSizeField = "pageSize";
// The two categories the screen opens.
inline constexpr std::string_view kEntryCategoryFirst = "campaign";
inline constexpr std::string_view kEntryCategorySecond = "challenge";
// EntryRecord::remaining when the entry may be started any number of times.
inline constexpr int kEntryUnlimited = -1;
// The statusCode of a link status reply that says no link is left.
inline constexpr std::string_view kLinkRemovedStatus = "none";
}  // namespace protocol
}  // namespace tessivane::lists

namespace tessivane::lists {  // --- affiliation ---
namespace protocol {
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
}  // namespace protocol
}  // namespace tessivane::lists
