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
inline constexpr std::string_view kMilestoneRewardScreenPrefab = "Panels/MilestoneRewards";
// One calendar day: its number label and its checked-in mark, as the screen finds them by path.
inline constexpr std::string_view kMilestoneDayCellPrefab = "Panels/MilestoneDayCell";

inline constexpr std::string_view kMultiSelectListPanelPrefab = "Panels/CategoryRelease";

engine::GameObject* BuildPrizeWheelPanel(engine::Transform* parent);
engine::GameObject* BuildMultiSelectListPanel(engine::Transform* parent);
engine::GameObject* BuildMilestoneRewardScreen(engine::Transform* parent);
engine::GameObject* BuildMilestoneDayCell(engine::Transform* parent);

void RegisterRewardPanelPrefabs();

}  // namespace content::panels
