#pragma once
// The character creation panel's routes on the sandbox: the name check and the creation request,
// both answered in plain text that carries a marker (tessivane/screens/lists/CreationProtocol.h), over the
// document lists_creation (sandbox/fixtures/lists/lists_creation.json):
//   {"parts": [appearance variant texts], "levelKeys": [figure keys], "reservedNames": [names],
//    "createdBy": {"<user id>": "<name>"}}
// and the players of core_players.
//
// A name is taken when it is reserved, another player's display name or a name another player created,
// compared without letter case; it is free for the player who already holds it. The name check needs
// no session; with a known one (sent after the name) the player's own name is free. The creation
// request finds its session by field name (it comes late in that form), checks every field with the
// rules both sides share, refuses a second character for one account, and writes the new character
// into the player's document (name, variant, colour, figure, kinds), so the next player-data fetch
// shows it. Refusals are plain text without a marker and never repeat what the client sent.

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr const char* kListsCreation = "lists_creation";

// Loads the creation fixture and registers the routes.
void InstallCreationEndpoints(Sandbox& server);

}  // namespace sandbox
