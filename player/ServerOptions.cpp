/*
 * Declares the server options and turns their parsed values into the connection the run uses.
 * Without a server address the embedded server is started and supplies one; otherwise the given
 * address is checked and trimmed. Either way the release key also goes into a static shared by the
 * whole run, from which an init hook copies it into the configuration as each player starts. The
 * options must therefore be applied before the first player is created.
 */
#include "player/ServerOptions.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Player.h"
#include "sandbox/GameServer.h"
#include "sandbox/account/AccountEndpoints.h"
#include "sandbox/update/UpdateEndpoints.h"
#include "tessivane/core/request/ApiConfig.h"

namespace player {

namespace {

std::string PasswordFromEnvironment() {
  const char* value = std::getenv(kPasswordVariable);
  // A null pointer must not reach std::string, so an unset variable reads the same as an empty
  // one.
  return value ? value : "";
}

// The key of the run, put into each new player's configuration asset.
std::string& RunReleaseKey() {
  static std::string key;
  // A static's initialiser runs once, so repeated calls add a single hook. The hook reads the key
  // when a player starts, not when it is added, so the value assigned afterwards is the one used.
  static const bool hooked = [] {
    engine::Player::AddInitHook([](engine::Player&, const engine::PlayerOptions&) {
      // An empty key leaves the configuration's own in place.
      if (RunReleaseKey().empty()) return;
      if (tessivane::core::ApiConfig* config = tessivane::core::ApiConfig::Instance())
        config->releaseKey = RunReleaseKey();
    });
    return true;
  }();
  (void)hooked;
  return key;
}

}  // namespace

void AddServerOptions(CLI::App& app, ServerOptions& options) {
  app.add_option("--server", options.serverUrl,
                 "Base address of the game server (default: start the embedded server on loopback)");
  app.add_option("--account", options.account,
                 std::string("Account the default run signs in with; its password is read from ") +
                     kPasswordVariable);
  app.add_option("--data-dir", options.dataDir, "Folder for preferences, saved data and the cache");
  app.add_option("--release-key", options.releaseKey,
                 "Public key (hexadecimal Ed25519) that signs the server's updates (default: the configuration's)");
}

std::optional<ServerConnection> ApplyServerOptions(const ServerOptions& options) {
  if (!options.dataDir.empty()) engine::Application::SetDataRoot(options.dataDir);

  ServerConnection connection;
  if (options.serverUrl.empty()) {
    connection.embedded = sandbox::StartGameServer();
    if (!connection.embedded) return std::nullopt;
    connection.baseUrl = connection.embedded->BaseUrl();
    engine::Debug::Log("game server: embedded at " + connection.baseUrl);
    const sandbox::DemoAccount demo = sandbox::LoadDemoAccount();
    connection.accountName = options.account.empty() ? demo.name : options.account;
    connection.accountPassword = options.account.empty() ? demo.password : PasswordFromEnvironment();
    connection.releaseKey = options.releaseKey.empty() ? sandbox::TestReleasePublicKey() : options.releaseKey;
    RunReleaseKey() = connection.releaseKey;
    return connection;
  }

  std::string url = options.serverUrl;
  const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  const std::size_t hostStart = url.find("//") + 2;
  if (!web || url.size() <= hostStart || url[hostStart] == '/' ||
      url.find_first_of(" \t\r\n") != std::string::npos) {
    engine::Debug::LogError("--server wants an http:// or https:// address, not '" + url + "'");
    return std::nullopt;
  }
  while (url.size() > hostStart && url.back() == '/') url.pop_back();
  connection.baseUrl = std::move(url);
  engine::Debug::Log("game server: " + connection.baseUrl);
  connection.releaseKey = options.releaseKey;
  RunReleaseKey() = connection.releaseKey;
  if (!options.account.empty()) {
    connection.accountName = options.account;
    connection.accountPassword = PasswordFromEnvironment();
    // Only a warning: the run goes on with the account name and an empty password.
    if (connection.accountPassword.empty())
      engine::Debug::LogWarning(std::string("--account is given but ") + kPasswordVariable + " is not set");
  }
  return connection;
}

}  // namespace player
