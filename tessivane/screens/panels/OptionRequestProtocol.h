#pragma once
// The option request panel's wire names; its field is the shared option field (Protocol.h).

#include <string_view>

#include "tessivane/screens/panels/Protocol.h"

namespace tessivane::panels::protocol {

// Buys the offer numbered in kOptionField (1 to 6).
inline constexpr std::string_view kOptionPath = "/offers/buy";
// The offer a player may buy only while the special flag is not set; buying it sets the flag.
inline constexpr int kOncePerAccountOption = 6;

}  // namespace tessivane::panels::protocol
