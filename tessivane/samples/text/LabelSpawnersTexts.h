#pragma once
// The spawned label's text, which the spawner tests compare.

#include <string_view>

namespace tessivane::samples {

inline constexpr std::string_view kSpawnedLabelText = "Countdown";

}  // namespace tessivane::samples
