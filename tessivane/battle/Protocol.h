#pragma once
// The battle's wire protocol, shared with the sandbox's battle server: the one battle endpoint, its
// four command texts, the form fields and the texts the replies carry and the client compares
// (ordinally). The session field is the core's. The JSON members of the battle records
// (BattleRecords.h) are their field names.

#include <string_view>

#include "tessivane/appearance/Protocol.h"
#include "tessivane/core/Protocol.h"

namespace tessivane::battle::protocol {

using core::protocol::kSessionField;

// --- endpoint ---
// BattleApiClient::EndpointUrl is the base address followed by kBattleBasePath; every request posts
// to that followed by kBattleRequestPath. kBattleEndpointPath is the two joined.
inline constexpr std::string_view kBattleBasePath = "/battle";
inline constexpr std::string_view kBattleRequestPath = "/command";
inline constexpr std::string_view kBattleEndpointPath = "/battle/command";
static_assert(kBattleEndpointPath.substr(0, kBattleBasePath.size()) == kBattleBasePath &&
              kBattleEndpointPath.substr(kBattleBasePath.size()) == kBattleRequestPath);

// --- form fields (the command field first, the session field second) ---
inline constexpr std::string_view kCommandField = "command";
inline constexpr std::string_view kModeField = "mode";
inline constexpr std::string_view kIdField = "id";
inline constexpr std::string_view kStageField = "stage";
// The same in the action, turn and finish requests.
inline constexpr std::string_view kBattleIdField = "battleId";
inline constexpr std::string_view kActionField = "action";
inline constexpr std::string_view kTargetField = "target";
// An item action's argument; the game's other item requests use the same field name.
inline constexpr std::string_view kItemField = appearance::protocol::kItemKeyField;
// Any other action's argument (a skill id).
inline constexpr std::string_view kArgumentField = "argument";
inline constexpr std::string_view kOutcomeField = "outcome";

// --- commands ---
inline constexpr std::string_view kStartCommand = "start";
inline constexpr std::string_view kActionCommand = "action";
inline constexpr std::string_view kTurnCommand = "turn";
inline constexpr std::string_view kFinishCommand = "finish";

// The mode the battle data loader starts a battle in.
inline constexpr std::string_view kStageMode = "stage";

// --- action words: sent as the action, and the result word of a carried-out action ---
inline constexpr std::string_view kAttackWord = "attack";
inline constexpr std::string_view kEnergyWord = "energy";
inline constexpr std::string_view kStanceWord = "stance";
inline constexpr std::string_view kItemWord = "item";
// Sent for a skill; the reply's result word of a skill is kSkillWord.
inline constexpr std::string_view kSkillActionWord = "useSkill";
inline constexpr std::string_view kSkillWord = "skill";
// The word of an action reply the server did not carry out, and of a turn action that plays nothing.
inline constexpr std::string_view kIdleWord = "idle";

// --- statuses and outcomes ---
// A reply's battle status; also the outcome a finish request sends and the result it echoes.
inline constexpr std::string_view kVictoryStatus = "victory";
inline constexpr std::string_view kDefeatStatus = "defeat";
// The status of a battle that goes on.
inline constexpr std::string_view kOngoingStatus = "ongoing";
inline constexpr std::string_view kRetreatOutcome = "retreat";

// --- sides ---
// A turn action's target side naming an ally; the track's state entries use it too. Any other side
// targets the player in an enemy's action: the server writes the player's key (Constants.h) there,
// and kEnemySide in an ally's action.
inline constexpr std::string_view kAllySide = "ally";
inline constexpr std::string_view kEnemySide = "enemy";

// --- refusals the client recognises (the message of a failed reply) ---
inline constexpr std::string_view kTimeUpRefusal = "The turn time is over.";
inline constexpr std::string_view kLowHpRefusal = "Too little health left for this skill.";
inline constexpr std::string_view kSkillsBlockedRefusal = "Skills are sealed.";
inline constexpr std::string_view kRetreatRefusal = "There is no retreat from this battle.";

// --- effects and status ticks ---
// The status kind (EffectEntry.kind) that forbids skills while its turnsLeft is above 0.
inline constexpr std::string_view kSkillBlockStatus = "seal";
// EffectEntry.type of an amount gained or lost.
inline constexpr std::string_view kAmountEffectType = "amount";
// Kinds of an amount entry, and the sub-kinds of a restoring tick.
inline constexpr std::string_view kEnergyKind = "energy";
inline constexpr std::string_view kHealKind = "heal";
inline constexpr std::string_view kLabelledKindA = "shield";
inline constexpr std::string_view kLabelledKindB = "drain";
// Status families: the kind of a status tick, and the type of an effect entry that sets a status.
inline constexpr std::string_view kDamageStatusKind = "harm";
inline constexpr std::string_view kCountedStatusKind = "counted";
inline constexpr std::string_view kFlaggedStatusKind = "flagged";
inline constexpr std::string_view kRestoreStatusKind = "restore";
inline constexpr std::string_view kNoticeStatusKind = "notice";
inline constexpr std::string_view kWordStatusKind = "word";
// A word entry's kind that shows the special word; every other kind shows the ordinary one.
inline constexpr std::string_view kSpecialWordKind = "immune";

}  // namespace tessivane::battle::protocol

// The unit keys both sides name units by (the track, the replies, the actors, the texts).
namespace tessivane::battle {

inline constexpr std::string_view kPlayerKey = "player";
// Also the side of the player's unit in track states and turn actions.
inline constexpr std::string_view kPlayerSide = kPlayerKey;
inline constexpr std::string_view kEnemySlotKey0 = "foe0";
inline constexpr std::string_view kEnemySlotKey1 = "foe1";
inline constexpr std::string_view kEnemySlotKey2 = "foe2";
// An ally's key is this followed by its decimal index in the ally list.
inline constexpr std::string_view kAllyKeyPrefix = "partner_";
static_assert(kAllyKeyPrefix.size() == 8);
inline constexpr std::string_view kAllyKey0 = "partner_0";
inline constexpr std::string_view kAllyKey1 = "partner_1";
// Server ids of enemies in effects, ticks and track states: this followed by the enemy's index in
// the start reply's enemy list.
inline constexpr std::string_view kEnemyIdPrefix = "enemy_";
static_assert(kEnemyIdPrefix.size() == 6);
// An effect's target key that names an enemy begins with this.
inline constexpr std::string_view kEnemyTargetPrefix = "enemy";
// The allies the field has places for: panels and track icons exist for ally 0 and ally 1.
inline constexpr int kAllyPlaces = 2;

}  // namespace tessivane::battle
