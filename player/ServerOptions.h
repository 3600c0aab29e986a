#pragma once
// The player's game-server options. `--server URL` points the client at a game server; without it
// the player starts the embedded sandbox on a loopback port. `--account NAME` is the account the
// default run signs in with; its password comes from the environment (kPasswordVariable), never from
// the command line, where other users of the machine could read it. Against the embedded sandbox the
// run signs in with the fixture player's own account. `--data-dir DIR` keeps the per-user folders
// (preferences, persistent data, cache) under DIR. `--release-key HEX` is the public key the updater
// trusts for the server's releases in place of the configuration's; the embedded sandbox's releases
// are signed with the fixtures' test key, which the run then trusts (the updater trusts that key only
// against a server on this machine).

#include <memory>
#include <optional>
#include <string>

#include "sandbox/Sandbox.h"

namespace CLI {
class App;
}

namespace player {

inline constexpr const char* kPasswordVariable = "TESSIVANE_PASSWORD";

struct ServerOptions {
  std::string serverUrl;
  std::string account;
  std::string dataDir;
  std::string releaseKey;
};

// Declares --server, --account, --data-dir and --release-key on the command line.
void AddServerOptions(CLI::App& app, ServerOptions& options);

// What the run talks to. The embedded server, when there is one, must live as long as the run.
struct ServerConnection {
  std::string baseUrl;  // without a trailing '/': endpoint paths are appended to it as they are
  std::unique_ptr<sandbox::Sandbox> embedded;
  // The sign-in of the default run; empty when none was given.
  std::string accountName;
  std::string accountPassword;
  // The release key every player of the run puts in its configuration; empty: the configuration's.
  std::string releaseKey;
};

// Acts on the parsed options. None, with a logged error, when the server address is not an http or
// https address or the embedded server cannot start.
std::optional<ServerConnection> ApplyServerOptions(const ServerOptions& options);

}  // namespace player
