#pragma once
// The menu panels' action routes on the sandbox, over the core's player documents (core_players):
//   notice acknowledge  turns the player's feature flag "flagB" off
//   first / second action  one-shot actions, available while "optionA" / "optionB" is 1: taking one
//                       sets it to 2, counts it in "numberF" and grants its reward ("statA" / "statB")
//   code redeem         see CodeRedeemEndpoint.h
// A request without a known session gets the session-expired reply; refusals carry a message.

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr int kFirstActionReward = 50;
inline constexpr int kSecondActionReward = 5;

void InstallMenuActionEndpoints(Sandbox& server);

}  // namespace sandbox
