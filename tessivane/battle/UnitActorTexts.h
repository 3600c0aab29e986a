#pragma once
// The animator states and animation events the unit actors play and answer, which the shipped
// controllers and clips (and the content tests) must match.

#include <string_view>

#include "tessivane/appearance/ClipOverrideTexts.h"
#include "tessivane/battle/Protocol.h"

namespace tessivane::battle {

inline constexpr std::string_view kIdleState = "idle";
inline constexpr std::string_view kAttackState = "attack";
inline constexpr std::string_view kHurtState = "hurt";
inline constexpr std::string_view kGuardState = "guard";
inline constexpr std::string_view kRetreatState = "retreat";
inline constexpr std::string_view kDeathState = "death";
inline constexpr std::string_view kEnergyState = "charge";
inline constexpr std::string_view kItemState = "use_item";
// The victory state's name is the victory status.
inline constexpr std::string_view kVictoryState = protocol::kVictoryStatus;
inline constexpr std::string_view kAttackStateA = "attack_a";
inline constexpr std::string_view kAttackStateB = "attack_b";
inline constexpr std::string_view kAttackStateC = "attack_c";
inline constexpr std::string_view kAttackStateD = "attack_d";
// The hit event of unit and visual clips; the step and finished events are the clip animator's.
inline constexpr std::string_view kHitEventName = "OnHitEvent";
inline constexpr std::string_view kStepEventName = appearance::kStepEventSecondName;
inline constexpr std::string_view kFinishedEventName = appearance::kFinishedEventSecondName;

}  // namespace tessivane::battle
