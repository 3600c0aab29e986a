#pragma once
// The player profile screen's statistics endpoint on the sandbox, over the document
// panels_profile_stats of sandbox/fixtures/panels: {"<user id>": {"battles", "wins", "losses",
// "skillRate", "itemRate"}}. The win and loss rates are the server's own: percentages of the battles
// (0 without any). A signed-in player without a record has played nothing yet and gets zeros; a
// session the server does not know gets the session-expired reply.

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr const char* kPanelsProfileStats = "panels_profile_stats";

void InstallProfileEndpoints(Sandbox& server);

}  // namespace sandbox
