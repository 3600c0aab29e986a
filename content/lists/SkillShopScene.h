#pragma once
// The skill shop scene: the core services (when the run has none yet), a camera that brings pointer
// events to the world-space skill rows, a canvas with the seven category tabs, the page buttons and
// label, the detail area with its preview and buy buttons, the purchase confirmation and the back
// button; the rows stack in the middle and the preview character stands on the left.
//
// The skills the shop sells beyond the battle's own are made here from the battle's steps and icons,
// under the skill folder, the first time the scene is built.

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::lists {

inline constexpr std::string_view kSkillShopScene = "SkillShop";
inline constexpr std::string_view kSkillRowPrefab = "Lists/SkillRow";

// Object names the scenario driver and tests find.
inline constexpr std::string_view kSkillShopPanelName = "SkillShopPanel";
inline constexpr std::string_view kSkillRowsName = "SkillRows";

// One row of the list: a world object with a collider, its SpriteSwapToggle and its marks.
engine::GameObject* BuildSkillRow(engine::Transform* parent);

// Adds the shop's own skill assets to the skill folder unless they are there.
void AddShopSkillAssets();

void RegisterSkillShop();

}  // namespace content::lists
