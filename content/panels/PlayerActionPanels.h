#pragma once
// Four menu panels as prefabs: the item pair panel, the option request panel, the points exchange
// panel and the password change panel. Each is a dimming blocker over its parent canvas with its panel
// in the middle; they open through the scene's popup host.

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::panels {

inline constexpr std::string_view kItemPairPanelPrefab = "Panels/ItemPairPanel";
inline constexpr std::string_view kOptionRequestPanelPrefab = "Panels/OptionRequestPanel";
inline constexpr std::string_view kPointsExchangePanelPrefab = "Panels/PointsExchangePanel";
inline constexpr std::string_view kPasswordChangePanelPrefab = "Panels/PasswordChangePanel";

engine::GameObject* BuildItemPairPanel(engine::Transform* parent);
engine::GameObject* BuildOptionRequestPanel(engine::Transform* parent);
engine::GameObject* BuildPointsExchangePanel(engine::Transform* parent);
engine::GameObject* BuildPasswordChangePanel(engine::Transform* parent);

void RegisterPlayerActionPanels();

}  // namespace content::panels
