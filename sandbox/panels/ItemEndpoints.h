#pragma once
// The item screens' endpoints on the sandbox, over the core's documents (core_players: the held
// lists categoryList1 to 7 and the worn items outfit1 to 4; core_details: the item details):
//   equip   the type field names a wearable category (costume, companion, aura, body): the player
//           must hold the item in that category, its detail must be of that category and its
//           required level reached; it becomes the worn item of that category's slot. With the colour
//           type the item field is an HTML colour text, saved as the look colour.
//   outfits/status   whether the player holds all four parts of the one outfit set (fixture
//                    panels_outfit_set), with the set's looks and item record
//   outfits/acquire   a player who lacks a part pays the set's price from the first balance (statA)
//                    and receives the parts missing
// A request without a known session gets the session-expired reply; refusals carry a message.

#include "sandbox/Sandbox.h"

namespace sandbox {

void InstallItemEndpoints(Sandbox& server);

}  // namespace sandbox
