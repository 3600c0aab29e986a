#pragma once
// The settings panel's endpoint on the sandbox: signing out forgets the request's session in the
// core's session document (sandbox/core/CoreEndpoints.h) and answers success; a session the server
// does not know gets the session-expired reply.

#include "sandbox/Sandbox.h"

namespace sandbox {

void InstallSettingsEndpoints(Sandbox& server);

}  // namespace sandbox
