/*
 * Holds the wording CodeRedeemPanel shows the player, plus two log lines for the cases where it
 * leaves for the session-expired scene.
 */
#pragma once
// Texts of the code redemption panel that the tests compare.

#include <string_view>

#include "tessivane/screens/panels/Constants.h"

namespace tessivane::panels {

inline constexpr std::string_view kRedeemEnterCodeText = "Please enter a code.";
inline constexpr std::string_view kRedeemRequestFailedText = "The code could not be sent. Please try again.";
// Covers three cases: an empty reply, one that cannot be read and one without a record.
inline constexpr std::string_view kRedeemNoReplyText = "The server did not answer. Please try again.";
inline constexpr std::string_view kRedeemFailureText = kPanelFailureText;
// Shown when the result is closed, or at once when the reply lists no rewards.
inline constexpr std::string_view kRedeemedText = "Code redeemed! Your rewards are on their way.";
inline constexpr std::string_view kCodeUnknownText = "This code does not exist.";
inline constexpr std::string_view kCodeUsedText = "You have already used this code.";
inline constexpr std::string_view kCodeExpiredText = "This code has expired.";
inline constexpr std::string_view kRedeemNoSessionError = "CodeRedeemPanel: no session; back to sign-in.";
inline constexpr std::string_view kRedeemExpiredWarning = "CodeRedeemPanel: the session has expired.";

}  // namespace tessivane::panels
