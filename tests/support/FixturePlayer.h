#pragma once
// The fixture player as the sandbox keeps it (sandbox/fixtures/core/core_players.json): read it, or set
// chosen members of it before the client fetches its stores again.

#include <string>

#include <nlohmann/json.hpp>

#include "sandbox/Sandbox.h"
#include "sandbox/core/CoreEndpoints.h"

namespace testing_support {

inline nlohmann::json FixturePlayer(const sandbox::Sandbox& server) {
  return (*server.Document(sandbox::kCorePlayers))[std::to_string(sandbox::kFixturePlayerId)];
}

// Sets each of `members` on the fixture player's record; a null member removes it.
inline void PatchFixturePlayer(sandbox::Sandbox& server, const nlohmann::json& members) {
  nlohmann::json players = *server.Document(sandbox::kCorePlayers);
  nlohmann::json& player = players[std::to_string(sandbox::kFixturePlayerId)];
  for (const auto& [name, value] : members.items()) {
    if (value.is_null()) {
      player.erase(name);
    } else {
      player[name] = value;
    }
  }
  server.SetDocument(sandbox::kCorePlayers, std::move(players));
}

}  // namespace testing_support
