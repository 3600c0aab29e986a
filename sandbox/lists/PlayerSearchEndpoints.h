#pragma once
// The player search panel's side of the sandbox. Its lookup, send and accept are the list routes'
// (sandbox/core/ListEndpoints.h); this adds players that nobody has listed or asked yet
// (sandbox/fixtures/lists/lists_search_players.json, {"players": {"<user id>": {...}}}, entries of the
// core_lists directory's shape) to that directory, so the fixture player can find someone to ask.

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr const char* kListsSearchPlayers = "lists_search_players";

// Call after InstallListEndpoints; an id the directory already holds keeps its entry.
void InstallPlayerSearchEndpoints(Sandbox& server);

}  // namespace sandbox
