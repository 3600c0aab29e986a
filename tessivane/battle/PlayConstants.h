#pragma once
// Fixed texts and values of the player's side of the battle: the player's turn and its countdown, the
// battle's end and rewards, the targets and the resynchronisation, and the item list.

#include <array>
#include <string_view>

#include "tessivane/battle/TurnConstants.h"
#include "tessivane/core/Constants.h"

namespace tessivane::battle {

// --- the player's turn ---
inline constexpr std::string_view kAttackNotice = "Attack!";
inline constexpr std::string_view kEnergyNotice = "Gathering energy.";
inline constexpr std::string_view kStanceNotice = "Guarding.";
inline constexpr std::string_view kItemNotice = "Using an item.";
inline constexpr std::string_view kRetreatNotice = "Retreating...";
inline constexpr std::string_view kLowHpMessage = "Too little health left for this skill.";
inline constexpr std::string_view kSkillsBlockedMessage = "Your skills are sealed.";
inline constexpr std::string_view kTimeUpMessage = "Time is up.";
inline constexpr std::string_view kIdleMessage = "Nothing happened.";
inline constexpr std::string_view kExpiredLabel = "0";
inline constexpr std::string_view kRetreatSuccessMessage = "You left the battle.";
inline constexpr std::string_view kRetreatRefusedMessage = "There is no way out of this battle.";
inline constexpr std::string_view kActionPopupPrefix = "The action failed: ";
inline constexpr std::string_view kRetreatPopupPrefix = "The retreat failed: ";
inline constexpr std::string_view kActionErrorPrefix = "BattleController: action refused: ";
inline constexpr std::string_view kRetreatErrorPrefix = "BattleController: retreat refused: ";
inline constexpr std::string_view kNoEnergyLog = "BattleController: not enough energy for the skill";
inline constexpr std::string_view kTimeUpRefusalLog = "BattleController: the server says the turn time is over";
inline constexpr std::string_view kSkillsBlockedLog = "BattleController: the server says skills are sealed";
inline constexpr std::string_view kCountdownExpiredLog = "BattleController: the turn time ran out; guarding";
// Why an action, a retreat or a resynchronisation could not be sent.
inline constexpr std::string_view kNoActionClientText = "no battle web client in this scene";
inline constexpr std::string_view kNoFinishClientError =
    "BattleController: no battle web client; the battle's end is not sent";
// The method the countdown's expiry calls by name, and its delay.
inline constexpr std::string_view kTimeUpMethod = "PassTurnOnTimeUp";
inline constexpr float kTimeUpDelay = 0.3f;
// Share of the maximum hit points a skill that costs health needs to leave.
inline constexpr float kHpSkillThreshold = 0.05f;

// --- the battle's end ---
inline constexpr std::string_view kVictoryTitle = "Victory";
inline constexpr std::string_view kDefeatTitle = "Defeat";
inline constexpr std::string_view kRewardResetTextA = "No reward";
inline constexpr std::string_view kRewardResetTextB = "";
inline constexpr std::string_view kWonConfirmMessage = "Well fought!";
inline constexpr std::string_view kEndConfirmMessage = "Better luck next time.";

// --- rewards ---
inline constexpr std::string_view kRewardFormatA = "+{} gold";
inline constexpr std::string_view kRewardFormatB = "+{} gems";
// Reward categories shown as an icon with a tooltip rather than as a card (compared lower-cased).
inline constexpr std::array<std::string_view, 2> kRewardIconCategories = {"skill", "technique"};

// --- targets and resynchronisation ---
inline constexpr std::string_view kResyncErrorPrefix =
    "BattleController: the battle's state could not be fetched: ";
inline constexpr std::string_view kStaleReplyLog =
    "BattleController: a reply from before the resynchronisation is dropped";

// --- the item list ---
// The player's item category: the same text in the player-data store and the catalogue's kinds.
inline constexpr std::string_view kItemCategory = core::kCategoryTexts[4];
// The catalogue's use type of items that never show in the battle's list.
inline constexpr std::string_view kExcludedUseType = "keep";
inline constexpr std::array<std::string_view, 2> kUsableUseTypes = {"use", "throw"};
// Frame sprites, by the catalogue entry's frame name lower-cased.
inline constexpr std::string_view kItemFrameFolder = "Battle/Sprites/Frames";
inline constexpr std::string_view kPageFormat = "{} / {}";
inline constexpr std::string_view kItemCountFormat = "x{}";
inline constexpr std::string_view kItemLevelFormat = "Lv. {}";

}  // namespace tessivane::battle
