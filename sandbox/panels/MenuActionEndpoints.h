#pragma once
// The menu panels' action routes on the sandbox, over the core's player documents (core_players):
//   notice acknowledge  turns the player's feature flag "flagB" off
// A request without a known session gets the session-expired reply; refusals carry a message.

#include "sandbox/Sandbox.h"

namespace sandbox {

void InstallMenuActionEndpoints(Sandbox& server);

}  // namespace sandbox
