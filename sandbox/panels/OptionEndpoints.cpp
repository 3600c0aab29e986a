#include "sandbox/panels/PlayerActionEndpoints.h"

namespace sandbox::player_actions {

void InstallOptionEndpoints(Sandbox&) {}

}  // namespace sandbox::player_actions
