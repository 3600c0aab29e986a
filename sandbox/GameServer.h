#pragma once
// The sandbox as the client's game server: every subsystem's endpoints on one Sandbox, with its
// documents loaded from the fixture folder shipped with the sources.

#include <filesystem>
#include <memory>

#include "sandbox/Sandbox.h"

namespace sandbox {

// The fixture folder shipped with the sandbox (sandbox/fixtures).
std::filesystem::path DefaultFixturesFolder();

// Registers the endpoints of every subsystem. Each subsystem adds one call here, to a function
// beside its protocol header.
void InstallGameEndpoints(Sandbox& server);

// A started game server on a loopback port with the default fixtures; none (and a logged error)
// when it cannot listen.
std::unique_ptr<Sandbox> StartGameServer();

}  // namespace sandbox
