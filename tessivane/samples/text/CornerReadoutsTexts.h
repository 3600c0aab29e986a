#pragma once
// The corner overlay's object name, instructions and readout colour tags, which its tests compare.

#include <string_view>

namespace tessivane::samples {

inline constexpr std::string_view kOverlayObjectName = "Corner Overlay";
inline constexpr std::string_view kInstructionsText =
    "Camera control: hold Shift and drag with the right button to orbit, the middle button to pan; the "
    "wheel zooms; I and F change the framing, S the smoothing.";
inline constexpr std::string_view kReadoutLowTag = "<color=#FF0000>";
inline constexpr std::string_view kReadoutMiddleTag = "<color=#FFFF00>";
inline constexpr std::string_view kReadoutHighTag = "<color=#00FF00>";

}  // namespace tessivane::samples
