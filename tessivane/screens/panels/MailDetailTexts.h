#pragma once
// Texts the mail detail popup shows, which the tests compare.

#include <string_view>

namespace tessivane::panels {

inline constexpr std::string_view kMailClaimingText = "Claiming the attachments...";
inline constexpr std::string_view kMailClaimFailedText = "The attachments could not be claimed.";
inline constexpr std::string_view kMailClaimedText = "Attachments claimed.";
inline constexpr std::string_view kMailClaimRefusedPrefix = "Cannot claim: ";
inline constexpr std::string_view kMailClaimRefusedFallback = "the server refused.";
inline constexpr std::string_view kMailDeleteFailedText = "The mail could not be deleted.";

}  // namespace tessivane::panels
