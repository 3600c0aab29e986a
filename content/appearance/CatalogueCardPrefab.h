#pragma once
// The customisation screen's catalogue card as a prefab: a world-space card of about 2 × 3 units whose
// root carries the LayeredDisplayD and a 2D collider (so a camera's Physics2DRaycaster brings it
// pointer enter, exit and click), the sprite stack of a look, and a world-space canvas with the level
// and owned-count labels, the lock marker and the two buttons with their three labels each.
//
// The sprite stack and its drawing order are every look card's (LookParts.h).

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::appearance {

inline constexpr std::string_view kCatalogueCardPrefab = "Appearance/CatalogueCard";

engine::GameObject* BuildCatalogueCard(engine::Transform* parent);

void RegisterCatalogueCard();

}  // namespace content::appearance
