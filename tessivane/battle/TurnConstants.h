#pragma once
// Fixed texts and values of the battle's turn cycle and playback: effect and tick words, combat text
// labels, and the log lines and messages.

#include <string_view>

#include "tessivane/battle/Constants.h"

namespace tessivane::battle {

// --- effects and status ticks ---
// The label of an effect entry that names neither a label nor a kind.
inline constexpr std::string_view kDefaultEffectLabel = "effect";
inline constexpr std::string_view kNoticeLabel = "Notice";
inline constexpr std::string_view kSpecialWord = "Immune";
inline constexpr std::string_view kOrdinaryWord = "Resisted";
inline constexpr std::string_view kStatusWord = "Stunned";
inline constexpr std::string_view kEffectErrorPrefix = "BattleController: an effect could not be shown: ";
inline constexpr std::string_view kTickErrorPrefix = "BattleController: a status tick could not be shown: ";

// --- turn cycle ---
inline constexpr std::string_view kTurnReplyErrorPrefix = "BattleController: the turn reply failed: ";
// Shown when a turn reply failed; the next unit's turn asks the server again, the player's turn a
// little later.
inline constexpr std::string_view kTurnFailedMessage =
    "The next turn could not be loaded from the server. The battle asks again.";
// The player's turn asks again by name after this many seconds, so a dead server is not asked every
// frame.
inline constexpr std::string_view kTurnRetryMethod = "RetryPlayerTurn";
inline constexpr float kTurnRetryDelay = 2.0f;
inline constexpr std::string_view kSkillsBlockedNotice = "Your skills are sealed this turn.";
inline constexpr std::string_view kNoApiClientError =
    "BattleController: no battle web client; the turn is not fetched";
// The seconds of a player's turn when neither the server nor the caller gave any.
inline constexpr float kDefaultTurnSeconds = 20.0f;
// The shortest turn the player gets, however long the others' playback took.
inline constexpr float kMinimumTurnSeconds = 1.0f;
inline constexpr std::string_view kAllyNoActionFormat =
    "BattleController: no action of {} in the turn reply (played {} of {}); its turn is skipped";
// The ally's key and index; then word, target, damage and actor, its animation, its animator.
inline constexpr std::string_view kAllyTurnFormat = "BattleController: ally turn of {} (ally {})";
inline constexpr std::string_view kAllyWordSeparator = ": ";
inline constexpr std::string_view kAllyTargetSeparator = " at ";
inline constexpr std::string_view kAllyDamageFormat = ", damage {}, actor {}";
inline constexpr std::string_view kAllyCanAnimateFormat = ", can animate {}";
inline constexpr std::string_view kAllyAnimatorSeparator = ", animator ";
inline constexpr std::string_view kAllyControllerSeparator = ", controller ";
inline constexpr std::string_view kPresentMarker = "present";
inline constexpr std::string_view kMissingMarker = "missing";
inline constexpr std::string_view kAllyCannotAnimateWarning =
    "BattleController: the ally cannot be animated; its action applies at once";

// --- playback ---
inline constexpr std::string_view kCostLabel = "Cost";
inline constexpr std::string_view kCounterLabel = "Counter";
inline constexpr std::string_view kStanceLabel = "Guard";
// The fallback sequences' folder (the path without its separator).
inline constexpr std::string_view kSkillSequenceFallbackFolder =
    kSkillSequenceFallbackPath.substr(0, kSkillSequenceFallbackPath.size() - kResourceSeparator.size());
inline constexpr std::string_view kSkillSequenceFolder = kSkillSequencePath.substr(0,
                                                                                   kSkillSequencePath.size() -
                                                                                       kResourceSeparator.size());
inline constexpr std::string_view kSkillListTimeoutFormat =
    "BattleController: the skill animation of {} did not finish within {} s; the playback goes on";
inline constexpr std::string_view kPlaybackErrorPrefix = "BattleController: a playback sequence failed: ";
inline constexpr std::string_view kAllyDeadWarning =
    "BattleController: the ally cannot act; its action applies at once";
inline constexpr std::string_view kAllyActionFormat = "BattleController: ally {} plays {}";
inline constexpr std::string_view kAllyActionTargetFormat = " on {} for {}";
inline constexpr std::string_view kAllyTargetLogText = "BattleController: ally attack on ";
inline constexpr std::string_view kAllyTargetStateText = ": target ";
inline constexpr std::string_view kAllyTargetFound = "found";
inline constexpr std::string_view kAllyTargetMissing = "not found";
inline constexpr std::string_view kAllyTargetLogSeparator = "; ";
inline constexpr std::string_view kAllyTargetAnimateFormat = "can animate {}";
inline constexpr std::string_view kAllyNoTargetWarning =
    "BattleController: the ally's target is gone; its attack applies without playback";

}  // namespace tessivane::battle
