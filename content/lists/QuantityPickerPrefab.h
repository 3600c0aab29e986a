#pragma once
// The quantity picker popup as a prefab: a dimming blocker over its parent canvas with the picker's
// panel in the middle (summary, close, the quantity with its step buttons, one confirm button per
// currency, each with its three total labels). Screens open it through a popup host or place it.

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::lists {

inline constexpr std::string_view kQuantityPickerPrefab = "Lists/QuantityPicker";

// Builds the popup under `parent` (a canvas or a rectangle on one); it hides itself when it wakes.
engine::GameObject* BuildQuantityPicker(engine::Transform* parent);

void RegisterQuantityPicker();

}  // namespace content::lists
