#pragma once
// The prize wheel's wire names.

#include <string_view>

#include "tessivane/core/Protocol.h"

namespace tessivane::panels::protocol {

// The form holds the session field only; the server draws the prize.
inline constexpr std::string_view kWheelSpinPath = "/panels/wheel/spin";
inline constexpr std::string_view kWheelSegmentIndexMember = "segmentIndex";
inline constexpr std::string_view kWheelTurnsMember = "turns";
inline constexpr std::string_view kWheelPrizeKindMember = "prizeKind";
inline constexpr std::string_view kWheelPrizeAmountMember = "prizeAmount";
inline constexpr std::string_view kWheelSpinsLeftMember = "spinsLeft";
inline constexpr std::string_view kWheelExtraMember = "extra";
inline constexpr std::string_view kWheelExtraFirstMember = "first";
inline constexpr std::string_view kWheelExtraSecondMember = "second";
// The three prize kinds: the two currencies (the reward shape's currency keys) and tickets, whose
// amount travels in extra.second.
inline constexpr std::string_view kWheelFirstPrizeKind = core::protocol::kCurrencyCodeA;
inline constexpr std::string_view kWheelSecondPrizeKind = core::protocol::kCurrencyCodeB;
inline constexpr std::string_view kWheelThirdPrizeKind = "ticket";

}  // namespace tessivane::panels::protocol
