#pragma once
// The texts several menu panels show alike. A panel's own texts sit beside it: in its .cpp, or in its
// <Panel>Texts.h when the tests or the content compare them.

#include <string_view>

namespace tessivane::panels {

// The option request, points exchange and password change panels' connection failure.
inline constexpr std::string_view kPanelConnectionFailureText = "Cannot reach the server. Please try again.";
// Shown when the server refuses without a message (the two-action and code redemption panels).
inline constexpr std::string_view kPanelFailureText = "That did not work. Please try again later.";

}  // namespace tessivane::panels
