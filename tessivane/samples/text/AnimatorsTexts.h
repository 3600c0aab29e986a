#pragma once
// The orbit camera's spare target and input axes and the material animator's property, which the
// animator tests drive.

#include <string_view>

namespace tessivane::samples {

inline constexpr std::string_view kOrbitSpareTargetName = "Camera Target";
inline constexpr std::string_view kOrbitWheelAxis = "Mouse ScrollWheel";
inline constexpr std::string_view kOrbitDragXAxis = "Mouse X";
inline constexpr std::string_view kOrbitDragYAxis = "Mouse Y";
inline constexpr std::string_view kMatrixPropertyName = "_EnvMatrix";

}  // namespace tessivane::samples
