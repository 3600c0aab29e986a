#pragma once
// The feed's exchanges with the server, shared with the sandbox: endpoint paths and form fields.
// The JSON members are the field names of FeedRecords.h, which the sandbox writes its replies through.

#include <string_view>

#include "tessivane/core/Protocol.h"

namespace tessivane::core::protocol {

inline constexpr std::string_view kFeedPagePath = "/feed/page";
inline constexpr std::string_view kFeedReadPath = "/feed/read";
inline constexpr std::string_view kFeedSendPath = "/feed/send";
inline constexpr std::string_view kFeedUnreadPath = "/feed/unread";
inline constexpr std::string_view kAfterIdField = "afterId";
inline constexpr std::string_view kBeforeIdField = "beforeId";
// The send has a peer field of its own.
inline constexpr std::string_view kRecipientIdField = "toId";
inline constexpr std::string_view kFeedTextField = "text";
// The player leaves or pauses the client: the server takes it as the player's last activity. The form
// holds the session field only; nobody reads the reply.
inline constexpr std::string_view kFeedPresencePath = "/feed/presence";

}  // namespace tessivane::core::protocol
