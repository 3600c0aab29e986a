#pragma once
// The reward panels as popup prefabs: the prize wheel, the milestone reward screen and the category
// release panel. Each is a dimming blocker over its parent canvas with its panel in the middle; they
// open through the scene's popup host.

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::panels {

inline constexpr std::string_view kPrizeWheelPanelPrefab = "Panels/PrizeWheel";

engine::GameObject* BuildPrizeWheelPanel(engine::Transform* parent);

void RegisterRewardPanelPrefabs();

}  // namespace content::panels
