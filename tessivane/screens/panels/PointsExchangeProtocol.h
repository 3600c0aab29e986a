#pragma once
// The points exchange panel's wire names.

#include <string_view>

#include "tessivane/screens/panels/Protocol.h"

namespace tessivane::panels::protocol {

// Exchanges affiliation points for gems; the exchange's index (0 to 4) goes in kOptionField.
inline constexpr std::string_view kExchangePath = "/affiliation/exchange";
inline constexpr std::string_view kExchangeOptionField = kOptionField;

}  // namespace tessivane::panels::protocol
