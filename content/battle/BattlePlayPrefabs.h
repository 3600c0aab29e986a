#pragma once
// The prefabs of the player's side of the battle screen: the item list popup with its rows, and the
// reward icon of the result panel.

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::battle {

inline constexpr std::string_view kItemListPrefab = "BattleItemList";
inline constexpr std::string_view kItemListRowPrefab = "BattleItemListRow";
inline constexpr std::string_view kRewardIconPrefab = "BattleRewardIcon";

// The list's place on the battle canvas (its centre is the canvas's) and the first row's centre in
// it; rows follow one below the other, kItemRowStep apart.
inline constexpr float kItemListWidth = 600.0f;
inline constexpr float kItemListHeight = 560.0f;
inline constexpr float kItemRowHeight = 40.0f;
inline constexpr float kItemRowStep = 44.0f;
inline constexpr float kFirstItemRowY = 200.0f;
// The use button's centre in its row.
inline constexpr float kItemUseButtonX = 220.0f;

engine::GameObject* BuildItemList(engine::Transform* parent);
engine::GameObject* BuildItemListRow(engine::Transform* parent);
engine::GameObject* BuildRewardIcon(engine::Transform* parent);

void RegisterBattlePlayPrefabs();

}  // namespace content::battle
