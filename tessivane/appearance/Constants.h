#pragma once
// Fixed texts of character appearance: animator names the unit prefabs must match and resource type
// names.

#include <string_view>

namespace tessivane::appearance {

// --- clip override animator ---
// The clip that both unit controllers play in their step state; every entry's clip is put in its
// place. The unit prefabs' controllers must name exactly these.
inline constexpr std::string_view kPlaceholderClipName = "step_placeholder";
// The state that plays the placeholder clip (addressed by its name hash).
inline constexpr std::string_view kStepStateName = "Step";
// Resources type name of clip entry assets.
inline constexpr std::string_view kClipEntryType = "ClipEntry";

}  // namespace tessivane::appearance
