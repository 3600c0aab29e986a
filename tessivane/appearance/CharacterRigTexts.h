#pragma once
// The rig's sorting layers, which its prefab adds, and the try-on log line the tests follow.

#include <string_view>

namespace tessivane::appearance {

// Sorting layers of the rig's animated layers, each masked over its own renderers. The rig prefab adds
// them (back to front: B, figure, A).
inline constexpr std::string_view kRigLayerBSortingLayer = "RigLayerB";
inline constexpr std::string_view kRigFigureSortingLayer = "RigFigure";
inline constexpr std::string_view kRigLayerASortingLayer = "RigLayerA";
inline constexpr std::string_view kRigApplyItemText = "CharacterRig: trying on item: ";

}  // namespace tessivane::appearance
