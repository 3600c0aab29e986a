#pragma once
// Fixed texts and timings several rich-text effect samples share. Each sample's own texts sit in its
// source, or beside it in a <Sample>Texts.h when its tests or the sample scene compare them.

#include <string_view>

namespace tessivane::samples {

// Seconds between two looks at an empty label.
inline constexpr float kVertexEffectIdleSeconds = 0.25f;
// The lowest red, green and blue of the samples' random colours (the highest is 254): the darkest,
// a mid grey, still reads at 4.6:1 on a near-black background, where a fully random one vanishes.
inline constexpr int kRandomColourLowestChannel = 128;
inline constexpr std::string_view kNoLabelText =
    "Text effect: no rich-text label on this object; nothing to animate";
// The legacy font of the plain text meshes, shared with the text benchmarks.
inline constexpr std::string_view kLegacyFontPath = "Fonts/Legacy";

}  // namespace tessivane::samples
