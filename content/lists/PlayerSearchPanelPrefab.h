#pragma once
// The player search panel as a prefab: a dimming blocker over its parent canvas with the panel in the
// middle (the id field and its search button, the found player's framed picture, name, action button
// with its three stacked labels, the pending mark, and a close button).

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::lists {

inline constexpr std::string_view kPlayerSearchPanelPrefab = "Lists/PlayerSearchPanel";

// Builds the panel under `parent` (a canvas or a rectangle on one).
engine::GameObject* BuildPlayerSearchPanel(engine::Transform* parent);

void RegisterPlayerSearchPanel();

}  // namespace content::lists
