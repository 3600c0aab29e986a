#pragma once
// The battle's route on the sandbox: the one battle endpoint, answering its four commands (start,
// action, turn, finish; BattleRules.h plays them) over the documents of sandbox/fixtures/battle:
//   battle_rules     the player's base stats, the skills, items, statuses, enemies and allies
//   battle_stages    {"<stage name>": {"seed", "enemies": [enemy kinds], "allies": [ally kinds],
//                     "noRetreat", "playerStatuses", "rewards": {"amountA", "amountB", "items"}}}
//   battle_settings  optional: {"clockOffset": seconds added to the server's clock}, for tests of
//                    the turn time
// and the signed-in player of core_players (looks, level, skills, items; items used and rewards won
// change the player's document). The form is the command field, then the session field, then the
// command's fields; a session that is missing, not second or unknown gets the session-expired reply.

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr const char* kBattleRules = "battle_rules";
inline constexpr const char* kBattleStages = "battle_stages";
inline constexpr const char* kBattleSettings = "battle_settings";
// The shipped stages: one enemy; three enemies and two allies; three strong enemies and no way out,
// for a battle the player loses.
inline constexpr const char* kOneEnemyStage = "meadow";
inline constexpr const char* kFullStage = "keep";
inline constexpr const char* kLosingStage = "ambush";

// Loads the battle fixtures and registers the route; each call keeps battles of its own.
void InstallBattleEndpoints(Sandbox& server);

}  // namespace sandbox
