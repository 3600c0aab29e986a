/*
 * Reaches sockets that the server library keeps to itself: it walks the process's descriptors in
 * /proc/self/fd, asks the kernel for their addresses and acts on those that match. ForEachSocket
 * drops descriptors that are not sockets, ForEachConnection narrows the walk to connected ones,
 * and the public functions pass in a visitor that compares addresses and returns false to end the
 * walk. Nothing is remembered between calls, so a call works on the descriptors open at that
 * moment.
 */
#include "sandbox/Sockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace sandbox {
namespace {

bool Matches(const sockaddr_storage& address, const std::string& host, int port) {
  char text[INET6_ADDRSTRLEN] = {};
  int actualPort = -1;
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    actualPort = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    actualPort = ntohs(v6.sin6_port);
  } else {
    return false;
  }
  return actualPort == port && host == text;
}

int PortOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return -1;
}

// Calls `visit` with every socket of this process and its local address; stops when it returns false.
template <typename Visit>
void ForEachSocket(Visit visit) {
  // With an error code passed in, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    char* end = nullptr;
    const std::string name = entry.path().filename().string();
    const long fd = std::strtol(name.c_str(), &end, 10);
    if (end == name.c_str() || *end != '\0') continue;
    sockaddr_storage local{};
    socklen_t localLength = sizeof local;
    // Files, pipes and the descriptor of this directory walk fail here and are skipped.
    if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localLength) != 0) continue;
    if (!visit(static_cast<int>(fd), local)) return;
  }
}

// The same for connected sockets, with the peer's address too.
template <typename Visit>
void ForEachConnection(Visit visit) {
  ForEachSocket([&](int fd, const sockaddr_storage& local) {
    sockaddr_storage remote{};
    socklen_t remoteLength = sizeof remote;
    // A listening socket has no peer; true moves on to the next descriptor.
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &remoteLength) != 0) return true;
    return visit(fd, local, remote);
  });
}

}  // namespace

bool DropConnection(const std::string& localAddress, int localPort, const std::string& remoteAddress,
                    int remotePort) {
  bool dropped = false;
  ForEachConnection([&](int fd, const sockaddr_storage& local, const sockaddr_storage& remote) {
    // Both ends must match, since accepted connections share the server's port; a client socket in
    // this process has the ends swapped.
    if (!Matches(local, localAddress, localPort) || !Matches(remote, remoteAddress, remotePort)) return true;
    // Shut down, not closed: the server library still owns the descriptor and closes it itself.
    dropped = shutdown(fd, SHUT_RDWR) == 0;
    return false;
  });
  return dropped;
}

int DropConnectionsOn(int localPort) {
  int dropped = 0;
  ForEachConnection([&](int fd, const sockaddr_storage& local, const sockaddr_storage&) {
    if (PortOf(local) == localPort && shutdown(fd, SHUT_RDWR) == 0) ++dropped;
    return true;
  });
  return dropped;
}

bool WidenListenQueue(int localPort) {
  bool widened = false;
  ForEachSocket([&](int fd, const sockaddr_storage& local) {
    int listening = 0;
    socklen_t length = sizeof listening;
    // Accepted connections have the same local port, so SO_ACCEPTCONN picks out the listener.
    if (PortOf(local) != localPort || getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 ||
        listening == 0) {
      return true;
    }
    // Listening again on a listening socket only changes its queue length.
    widened = listen(fd, SOMAXCONN) == 0;
    return false;
  });
  return widened;
}

}  // namespace sandbox
