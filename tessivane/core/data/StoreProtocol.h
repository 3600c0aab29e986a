#pragma once
// The two data stores' exchanges with the server, shared with the sandbox: their endpoint paths,
// form fields and the reply members their records map. The other members are the records' field
// names (PlayerDataRecords.h, DataStore2.h).

#include <string_view>

namespace tessivane::core::protocol {

// The second store's two requests: a JSON array of key texts.
inline constexpr std::string_view kKeysField = "keys";
inline constexpr std::string_view kItemKeysField = "itemKeys";
// Endpoint paths, appended to ApiConfig.baseUrl as they are.
inline constexpr std::string_view kPlayerDataPath = "/player/data";
inline constexpr std::string_view kKeyDetailsPath = "/player/key-details";
inline constexpr std::string_view kItemDetailsPath = "/player/item-details";
// The list of the second store's replies.
inline constexpr std::string_view kItemsMember = "items";
// The player-data reply's counter record.
inline constexpr std::string_view kCounterMember = "counter";

}  // namespace tessivane::core::protocol
