#pragma once
// The player look view's log line its tests compare.

#include <string_view>

namespace tessivane::appearance {

inline constexpr std::string_view kLookViewNoStoreText = "PlayerLookView: no player data store";

}  // namespace tessivane::appearance
