#pragma once
// The two-action panel's wire names.

#include <string_view>

namespace tessivane::panels::protocol {

inline constexpr std::string_view kFirstActionPath = "/panels/actions/first";
inline constexpr std::string_view kSecondActionPath = "/panels/actions/second";

}  // namespace tessivane::panels::protocol
