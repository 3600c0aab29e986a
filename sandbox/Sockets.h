#pragma once
// Socket work the server library does not offer: ending connections at once, with no reply (as a
// crashed server or a failed network would), and a listen queue long enough for a burst of clients.

#include <string>

namespace sandbox {

// The connection is found by its two end points (the server library does not expose its socket).
// False when no such connection is open.
bool DropConnection(const std::string& localAddress, int localPort, const std::string& remoteAddress,
                    int remotePort);
// Ends every accepted connection on a local port; returns how many.
int DropConnectionsOn(int localPort);
// Lengthens the listen queue of the socket listening on the port; false when there is none.
bool WidenListenQueue(int localPort);

}  // namespace sandbox
