#include "sandbox/panels/PlayerActionEndpoints.h"

namespace sandbox::player_actions {

void InstallExchangeEndpoints(Sandbox&) {}

}  // namespace sandbox::player_actions
