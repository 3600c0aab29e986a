#pragma once
// The mailbox's and the mail detail's wire names. The page request sends the core's page field; the
// rewards a mail carries have the shared reward shape (Protocol.h).

#include <string_view>

namespace tessivane::panels::protocol {

inline constexpr std::string_view kMailListPath = "/mail/list";
inline constexpr std::string_view kMailReadPath = "/mail/read";
inline constexpr std::string_view kMailClaimPath = "/mail/claim";
inline constexpr std::string_view kMailDeletePath = "/mail/delete";
// The mail of the read, claim and delete requests.
inline constexpr std::string_view kMailIdField = "mailId";

}  // namespace tessivane::panels::protocol
