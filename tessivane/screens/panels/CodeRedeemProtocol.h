#pragma once
// The code redemption panel's wire names; its rewards have the shared reward shape (Protocol.h).

#include <string_view>

#include "tessivane/screens/panels/Protocol.h"

namespace tessivane::panels::protocol {

inline constexpr std::string_view kRedeemCodePath = "/panels/code/redeem";
inline constexpr std::string_view kCodeField = "code";
// The reply: success, message, rewards {currencies {first, second, third}, items [{kind, key,
// amount}]}, looks [{key, title, firstValue, partName, secondValue, reservedText, reservedValue}].
inline constexpr std::string_view kRewardsMember = "rewards";
inline constexpr std::string_view kLooksMember = "looks";
inline constexpr std::string_view kCurrenciesMember = "currencies";
inline constexpr std::string_view kRewardItemsMember = "items";
// The reward shape's currency kind and keys, one text each for every panel that shows rewards.
inline constexpr std::string_view kCurrencyKindText = kRewardCurrencyKind;
inline constexpr std::string_view kFirstCurrencyKey = kRewardCurrencyKeys[0];
inline constexpr std::string_view kSecondCurrencyKey = kRewardCurrencyKeys[1];
inline constexpr std::string_view kThirdCurrencyKey = kRewardCurrencyKeys[2];
// What a refusal's message contains for an unknown, a used and an expired code.
inline constexpr std::string_view kCodeUnknownMarker = "CODE_UNKNOWN";
inline constexpr std::string_view kCodeUsedMarker = "CODE_USED";
inline constexpr std::string_view kCodeExpiredMarker = "CODE_EXPIRED";
// The session-expired marker is the core's kSessionExpiredMessage.

}  // namespace tessivane::panels::protocol
