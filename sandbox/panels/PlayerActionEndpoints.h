#pragma once
// The sandbox's endpoints of four menu panels, over the core's player documents (core_players) and
// the panel fixtures of sandbox/fixtures/panels:
//   item pair   status and claim of two fixed items (panels_item_pair: the level from which a player
//               is eligible, the items' detail records, the claims per user id); the second item only
//               after the first; a claimed item is added to the player's item list
//   option      one of six priced offers (panels_options) bought with the first balance for the
//               second; the sixth only while the player's special flag is not set, and it sets it
//   exchange    one of five exchanges (panels_exchanges) of affiliation points for the second balance
//   password    the account's password changed through the account server: the session names the
//               account, the old password must match its stored hash, the new one must meet the
//               strength rules; the account's other sessions end with the old password
// A request without a known session gets the session-expired reply; refusals carry a message.

#include <optional>
#include <string>

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr const char* kPanelsItemPair = "panels_item_pair";
inline constexpr const char* kPanelsOptions = "panels_options";
inline constexpr const char* kPanelsExchanges = "panels_exchanges";

void InstallPlayerActionEndpoints(Sandbox& server);

namespace player_actions {

void InstallItemPairEndpoints(Sandbox& server);
void InstallOptionEndpoints(Sandbox& server);
void InstallExchangeEndpoints(Sandbox& server);
void InstallPasswordEndpoints(Sandbox& server);

}  // namespace player_actions

}  // namespace sandbox
