#pragma once
// The player search panel's wire names.

#include <string_view>

#include "tessivane/core/Protocol.h"
#include "tessivane/core/services/ListProtocol.h"

namespace tessivane::lists::protocol {

// A request to be listed goes to the list service's action A, with the id field its action C uses.
inline constexpr std::string_view kSearchSendRequestPath = core::protocol::kListActionAPath;
inline constexpr std::string_view kSearchUserIdField = core::protocol::kIdField;
// The relation of the found player to the local one, as the lookup reply's `relation`.
inline constexpr std::string_view kSearchRelationUnrelated = "none";
inline constexpr std::string_view kSearchRelationIncoming = "pending";   // the found player asked us
inline constexpr std::string_view kSearchRelationPending = "requested";  // we asked the found player
inline constexpr std::string_view kSearchRelationRelated = "listed";

}  // namespace tessivane::lists::protocol
