#pragma once
// The endpoints of the prize wheel, the milestone rewards and the category release panels on the
// sandbox, over the core's player documents (core_players) and the documents of
// sandbox/fixtures/panels/rewards:
//   wheel spin  the player must have a spin left (numberE). The draw is seeded: the wheel document's
//               seed, the user id and the player's count of earlier draws pick the segment and the
//               extra turns, so a fixture replays the same prizes. The prize is paid at once (coins to
//               statA, gems to statB, tickets to the ticket item in categoryList5) and a spin is used.
//   milestone claim  slot 0 to 5 of the player's milestone record; the slot must be unclaimed and the
//               player must have checked in on enough distinct days of the period (the shared
//               threshold rule); a claim marks the slot and pays the milestone document's coins.
//   category release  the chosen categories (joined by the release separator) must each be one of
//               the five restricted categories, held by the player and chosen once; each costs one
//               release item (categoryList5), else the refusal's message is the no-item marker. The
//               released categories leave the player's list text.
// A request without a known session gets the session-expired reply; refusals carry a message.

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr const char* kWheelDocument = "panels_wheel";
// {"coins": [reward of slot 0, ..., slot 5]}
inline constexpr const char* kMilestoneDocument = "panels_milestones";

void InstallRewardPanelEndpoints(Sandbox& server);

}  // namespace sandbox
