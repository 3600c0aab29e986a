#pragma once
// The affiliation feature's endpoints on the sandbox, over the core's player documents
// (core_players, the player's "counter" record {text, value} and its points "statD"):
//   choose    joins a kind: the player must be at level 20 or above in the second stage, have no
//             affiliation (none, empty or the none text) and name one of the five kinds; the level
//             starts at 0
//   leave     a member leaves: the affiliation becomes the none text at level 0, the points stay;
//             a player without one is refused with the not-member code
//   level-up  a member below the highest level pays the next level's cost from the points
// A request without a known session gets the session-expired reply; refusals carry a message.

#include "sandbox/Sandbox.h"

namespace sandbox {

void InstallAffiliationEndpoints(Sandbox& server);

}  // namespace sandbox
