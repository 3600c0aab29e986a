#pragma once
// Fixed texts and timings of the rich-text effect samples.

#include <string_view>

namespace tessivane::samples {

// --- vertex effects ---
// Seconds between two steps of an effect, and between two looks at an empty label.
inline constexpr float kVertexEffectStepSeconds = 0.1f;
inline constexpr float kVertexEffectIdleSeconds = 0.25f;
inline constexpr float kTintStepSeconds = 0.05f;
inline constexpr std::string_view kNoLabelText =
    "Text effect: no rich-text label on this object; nothing to animate";

}  // namespace tessivane::samples

namespace tessivane::samples {

// --- curve benders ---
inline constexpr float kCurveBenderPauseSeconds = 0.025f;
// The factor the routine applies to the height setting when it starts.
inline constexpr float kBendHeightScale = 10.0f;

}  // namespace tessivane::samples
