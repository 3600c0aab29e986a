#pragma once
// The battle's wire texts that the replies carry and the client compares (ordinally), shared with the
// sandbox's battle server: action words, statuses, sides, refusals, effect kinds and the unit keys.
// The endpoint, the form fields and the commands are BattleApiClient's (BattleApiProtocol.h).

#include <string_view>

namespace tessivane::battle::protocol {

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
