#pragma once
// The player profile screen, the rank header and the level-info popup as prefabs. The profile screen
// is a popup of the scene's popup host (a dimming blocker with its panel in the middle) that makes the
// animated character prefab; the rank header is a strip for the top of a menu canvas; the level-info
// popup closes itself.

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::panels {

inline constexpr std::string_view kPlayerProfileScreenPrefab = "Panels/PlayerProfileScreen";
inline constexpr std::string_view kRankHeaderPrefab = "Panels/RankHeader";
inline constexpr std::string_view kLevelInfoPopupPrefab = "Panels/LevelInfoPopup";
// The rank header's object name in the menu canvas.
inline constexpr std::string_view kRankHeaderName = "RankHeader";

engine::GameObject* BuildPlayerProfileScreen(engine::Transform* parent);
engine::GameObject* BuildRankHeader(engine::Transform* parent);
engine::GameObject* BuildLevelInfoPopup(engine::Transform* parent);

void RegisterProfilePrefabs();

}  // namespace content::panels
