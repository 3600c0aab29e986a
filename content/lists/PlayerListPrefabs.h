#pragma once
// The player list screen as a popup prefab, with its player row, request row, profile and tab pane
// prefabs. The screen is a panel: open it through the scene's popup host.

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::lists {

inline constexpr std::string_view kPlayerListScreenPrefab = "Lists/PlayerListScreen";
inline constexpr std::string_view kPlayerRowPrefab = "Lists/PlayerRow";
inline constexpr std::string_view kRequestRowPrefab = "Lists/RequestRow";
inline constexpr std::string_view kPlayerProfilePrefab = "Lists/PlayerProfile";
inline constexpr std::string_view kPlayerListPanePrefab = "Lists/PlayerListPane";

engine::GameObject* BuildPlayerRow(engine::Transform* parent);
engine::GameObject* BuildRequestRow(engine::Transform* parent);
engine::GameObject* BuildPlayerProfile(engine::Transform* parent);
engine::GameObject* BuildPlayerListPane(engine::Transform* parent);
engine::GameObject* BuildPlayerListScreen(engine::Transform* parent);

void RegisterPlayerList();

}  // namespace content::lists
