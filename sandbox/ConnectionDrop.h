#pragma once
// Ends one accepted TCP connection of this process at once, with no reply, as a server that crashed
// or a network that failed would.

#include <string>

namespace sandbox {

// The connection is found by its two end points (the server library does not expose its socket).
// False when no such connection is open.
bool DropConnection(const std::string& localAddress, int localPort, const std::string& remoteAddress,
                    int remotePort);
// Ends every accepted connection on a local port; returns how many.
int DropConnectionsOn(int localPort);

}  // namespace sandbox
