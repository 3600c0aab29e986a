/*
 * Loads the panel fixtures, then has each of the four panels register its own routes, so that a
 * single call installs the whole group on a sandbox.
 */
#include "sandbox/panels/PlayerActionEndpoints.h"

#include "sandbox/GameServer.h"
#include "sandbox/core/CoreEndpoints.h"

namespace sandbox {

using nlohmann::json;

void InstallPlayerActionEndpoints(Sandbox& server) {
  server.LoadFixtures(DefaultFixturesFolder() / "panels");
  player_actions::InstallItemPairEndpoints(server);
  player_actions::InstallOptionEndpoints(server);
  player_actions::InstallExchangeEndpoints(server);
  player_actions::InstallPasswordEndpoints(server);
}

namespace player_actions {}  // namespace player_actions

}  // namespace sandbox
