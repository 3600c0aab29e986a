#pragma once
// The client core's endpoints on the sandbox: the player-data fetch and the second store's two
// detail requests, over the documents of sandbox/fixtures/core:
//   core_sessions  {"<session value>": <user id>, ...}; a sign-in route adds to it
//   core_players   {"<user id>": {player-data members}, ...}
//   core_details   {"keys": {"<key>": {key detail}}, "items": {"<item key>": {item detail}}}
// A request whose session field is missing, not first, or unknown gets the session-expired reply.

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr const char* kCoreSessions = "core_sessions";
inline constexpr const char* kCorePlayers = "core_players";
inline constexpr const char* kCoreDetails = "core_details";
// The player of the shipped fixtures.
inline constexpr int kFixturePlayerId = 1001;

// Loads the core fixtures and registers the routes.
void InstallCoreEndpoints(Sandbox& server);

// Signs a fixture player in, as the sign-in screen's server would: a fresh session value that the
// core endpoints accept for `userId`. Empty when the player is not in the fixtures.
std::string IssueSession(Sandbox& server, int userId);

// The user id of the request's session (the first form field), or none.
std::optional<std::string> SessionUser(const Request& request, const Documents& documents);

}  // namespace sandbox
