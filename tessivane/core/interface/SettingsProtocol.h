#pragma once
// The settings panel's exchange with the server, shared with the sandbox.

#include <string_view>

namespace tessivane::core::protocol {

inline constexpr std::string_view kSignOutPath = "/account/sign-out";

}  // namespace tessivane::core::protocol
