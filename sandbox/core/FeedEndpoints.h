#pragma once
// The sandbox's feed: pages of the entries two players exchanged, read notices, new entries, unread
// counts and presence notices (which make the player's last activity now), over the document core_feed
// (sandbox/fixtures/core/core_feed.json):
//   {"nextId": n, "messages": [{"id", "senderId", "recipientId", "text", "sentAt", "read"}, ...],
//    "lastActiveSeconds": {"<user id>": seconds, ...}}
// Pages hold kFeedPageSize entries, oldest first.

#include <cstddef>

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr const char* kCoreFeed = "core_feed";
inline constexpr std::size_t kFeedPageSize = 20;
// Longest entry text the server takes, in bytes.
inline constexpr std::size_t kFeedMaxTextBytes = 1000;

// Registers the routes; the document is loaded with the core fixtures (InstallCoreEndpoints).
void InstallFeedEndpoints(Sandbox& server);

}  // namespace sandbox
