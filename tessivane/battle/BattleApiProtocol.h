#pragma once
// The battle exchange's request: the one battle endpoint, its form fields and its four commands,
// shared with the sandbox's battle server. What the replies carry and the client compares is in
// Protocol.h; the JSON members of the battle records (BattleRecords.h) are their field names.

#include <string_view>

#include "tessivane/appearance/Protocol.h"
#include "tessivane/core/Protocol.h"

namespace tessivane::battle::protocol {

using core::protocol::kSessionField;

// --- endpoint ---
// BattleApiClient::EndpointUrl is the base address followed by kBattleBasePath; every request posts
// to that followed by kBattleRequestPath. kBattleEndpointPath is the two joined.
inline constexpr std::string_view kBattleBasePath = "/battle";
inline constexpr std::string_view kBattleRequestPath = "/command";
inline constexpr std::string_view kBattleEndpointPath = "/battle/command";
static_assert(kBattleEndpointPath.substr(0, kBattleBasePath.size()) == kBattleBasePath &&
              kBattleEndpointPath.substr(kBattleBasePath.size()) == kBattleRequestPath);

// --- form fields (the command field first, the session field second) ---
inline constexpr std::string_view kCommandField = "command";
inline constexpr std::string_view kModeField = "mode";
inline constexpr std::string_view kIdField = "id";
inline constexpr std::string_view kStageField = "stage";
// The same in the action, turn and finish requests.
inline constexpr std::string_view kBattleIdField = "battleId";
inline constexpr std::string_view kActionField = "action";
inline constexpr std::string_view kTargetField = "target";
// An item action's argument; the game's other item requests use the same field name.
inline constexpr std::string_view kItemField = appearance::protocol::kItemKeyField;
// Any other action's argument (a skill id).
inline constexpr std::string_view kArgumentField = "argument";
inline constexpr std::string_view kOutcomeField = "outcome";

// --- commands ---
inline constexpr std::string_view kStartCommand = "start";
inline constexpr std::string_view kActionCommand = "action";
inline constexpr std::string_view kTurnCommand = "turn";
inline constexpr std::string_view kFinishCommand = "finish";

// The mode the battle data loader starts a battle in.
inline constexpr std::string_view kStageMode = "stage";

}  // namespace tessivane::battle::protocol
