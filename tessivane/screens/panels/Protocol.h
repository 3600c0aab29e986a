#pragma once
// The wire names several menu panels' exchanges share: the reward shape and the option field. Each
// exchange's own paths, fields and members sit beside its panel (<Panel>Protocol.h); the session field
// is the core's.

#include <array>
#include <string_view>

#include "tessivane/core/Protocol.h"

namespace tessivane::panels::protocol {

// Reward shape: the row kind of a currency, and the keys of the three currencies (first, second,
// third; the first two are the core's two currency codes). The player data keeps them as its first,
// second and transferable balances. The mail detail and the code redemption show rewards so.
inline constexpr std::string_view kRewardCurrencyKind = "currency";
inline constexpr std::array<std::string_view, 3> kRewardCurrencyKeys = {core::protocol::kCurrencyCodeA,
                                                                        core::protocol::kCurrencyCodeB, "tokens"};

// The option request buys the offer numbered in this field (1 to 6); the points exchange sends its
// index in the same field.
inline constexpr std::string_view kOptionField = "option";

}  // namespace tessivane::panels::protocol
