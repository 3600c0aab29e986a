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

// --- playback ---
inline constexpr std::string_view kCostLabel = "Cost";
inline constexpr std::string_view kCounterLabel = "Counter";
inline constexpr std::string_view kStanceLabel = "Guard";

}  // namespace tessivane::battle
