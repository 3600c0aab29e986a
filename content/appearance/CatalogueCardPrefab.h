#pragma once
// The customisation screen's catalogue card as a prefab: a world-space card of about 2 × 3 units whose
// root carries the LayeredDisplayD and a 2D collider (so a camera's Physics2DRaycaster brings it
// pointer enter, exit and click), the sprite stack of a look, and a world-space canvas with the level
// and owned-count labels, the lock marker and the two buttons with their three labels each.
//
// Drawing order, back to front: icon, animated layer B inside its mask, the thirteen figure parts,
// the sprite layer, animated layer A inside its mask, then the canvas. Each mask clips only its own
// layer's sorting order.

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::appearance {

inline constexpr std::string_view kCatalogueCardPrefab = "Appearance/CatalogueCard";

// Sorting orders of the card's renderers.
inline constexpr int kCardIconOrder = 0;
inline constexpr int kCardLayerBOrder = 5;
inline constexpr int kCardFigureOrder = 10;  // part i at kCardFigureOrder + i
inline constexpr int kCardSpriteLayerOrder = 30;
inline constexpr int kCardLayerAOrder = 40;
inline constexpr int kCardCanvasOrder = 50;

engine::GameObject* BuildCatalogueCard(engine::Transform* parent);

void RegisterCatalogueCard();

}  // namespace content::appearance
