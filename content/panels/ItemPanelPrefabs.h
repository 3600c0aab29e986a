#pragma once
// The item screens' popups as prefabs: the category items screen (seven category tabs and the colour
// tab, the card area with its page buttons, the swatch area and the save button) and the outfit set
// panel. Each is a dimming blocker over its parent canvas with its panel in the middle; they open
// through the scene's popup host. Their preview characters are the character rig prefab.

#include <string_view>

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::panels {

inline constexpr std::string_view kCategoryItemsScreenPrefab = "Panels/CategoryItemsScreen";
inline constexpr std::string_view kOutfitSetPanelPrefab = "Panels/OutfitSetPanel";
// One part of the outfit set: a look card drawn at kOutfitCardScale panel units a world unit.
inline constexpr std::string_view kOutfitSetCardPrefab = "Panels/OutfitSetCard";
inline constexpr float kOutfitCardScale = 70;

// The swatch colours of the colour area, in order.
inline const engine::Color kItemsSwatchColours[] = {
    {0.753f, 0.502f, 0.251f, 1}, {0.941f, 0.784f, 0.627f, 1}, {0.4f, 0.259f, 0.157f, 1},
    {0.878f, 0.663f, 0.51f, 1},  {0.6f, 0.8f, 1.0f, 1},       {0.5f, 0.75f, 0.5f, 1},
};

engine::GameObject* BuildCategoryItemsScreen(engine::Transform* parent);
engine::GameObject* BuildOutfitSetPanel(engine::Transform* parent);
engine::GameObject* BuildOutfitSetCard(engine::Transform* parent);

void RegisterItemPanelPrefabs();

}  // namespace content::panels
