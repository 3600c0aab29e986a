#pragma once
// The skill set endpoints on the sandbox, over the core's player documents (core_players: the
// player's "keyGroups" [{name, keys}], "selectedGroupName" and owned "keyList"; core_details: each
// skill's required level "numberA"):
//   select  makes one of the player's sets (by name) the current one
//   save    replaces the keys of the player's sets: the same sets by name and in order, each with
//           at most eight distinct keys the player owns and whose level the player has reached
//   rename  renames one set to a name of 1 to 10 characters (trimmed) that no other set has; a
//           taken name is refused with the name-taken marker; the current set follows its rename
// A request without a known session gets the session-expired reply; refusals carry a message.

#include "sandbox/Sandbox.h"

namespace sandbox {

void InstallSkillSetEndpoints(Sandbox& server);

}  // namespace sandbox
