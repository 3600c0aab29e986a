#pragma once
// The sandbox's player lists: each player's listed players ("links"), pending entries between players
// ("requests") and the directory of players, over the document core_lists
// (sandbox/fixtures/core/core_lists.json):
//   {"pageSize": n, "nextRequestId": n,
//    "players": {"<user id>": {"accountName", "displayName", "level", "badgeKey", "iconKeys", "flag",
//                             "colourKey", "colourText", "look": {"a", "b", "c", "d"}}, ...},
//    "links": {"<user id>": [{"id", "marked", "active"}, ...]},
//    "requests": [{"requestId", "from", "to", "createdAt"}, ...]}
// Accepting a pending entry lists the two players for each other; removing unlists both ways.

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr const char* kCoreLists = "core_lists";
// A player's relation to another, in status and lookup replies.
inline constexpr const char* kRelationListed = "listed";
inline constexpr const char* kRelationRequested = "requested";  // the player asked the other
inline constexpr const char* kRelationPending = "pending";      // the other asked the player
inline constexpr const char* kRelationNone = "none";
inline constexpr const char* kRelationSelf = "self";

// Registers the routes; the document is loaded with the core fixtures (InstallCoreEndpoints).
void InstallListEndpoints(Sandbox& server);

}  // namespace sandbox
