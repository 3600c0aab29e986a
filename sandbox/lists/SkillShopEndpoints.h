#pragma once
// The skill shop's routes on the sandbox, over the document skill_shop
// (sandbox/fixtures/lists/skill_shop.json):
//   {"offers": [{"key", "category", "requiredLevel", "currencyKind", "price", "value1", "value2",
//                "value3"}, ...]}
// and the players of core_players (level, listText: the held restricted categories as a JSON list of
// texts, flagA: the special flag, keyList: the owned skills, balances statA / statB).
//
// Pages: an unknown category is a success with no offers and one page; a page below 1 is page 1 and
// one beyond the end the last page; `status` is 1 for an owned skill. A purchase checks everything
// (on offer, not owned, level, the restricted-category limit, the balance of the offer's currency),
// takes the price, adds the skill to keyList and a newly held restricted category to listText, so the
// next player-data fetch shows it. Failures carry a message.

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr const char* kSkillShopDocument = "skill_shop";
// Offers per page.
inline constexpr int kSkillShopPageSize = 3;

// Loads the skill shop fixture and registers the routes.
void InstallSkillShopEndpoints(Sandbox& server);

}  // namespace sandbox
