#include "sandbox/panels/PlayerActionEndpoints.h"

namespace sandbox::player_actions {

void InstallPasswordEndpoints(Sandbox&) {}

}  // namespace sandbox::player_actions
