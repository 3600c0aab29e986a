#pragma once
// How the menu panels show what the server sends: its date and time texts (one rule for every panel)
// and amounts.

#include <string>
#include <string_view>

namespace tessivane::panels {

// A text that reads as a date and time (the client's culture is the invariant one) in the panels'
// date pattern; any other text as it stands.
std::string FormatServerDate(std::string_view text);

// An amount or balance with its thousands grouped ("12,500", "-1,200").
std::string FormatAmount(int value);

}  // namespace tessivane::panels
