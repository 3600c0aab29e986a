#pragma once
// The affiliation feature's popups as prefabs, wired to one another: the affiliation panel, the
// info card (also the max-level popup), the choice panel and the level panel, plus the opener
// button a menu scene places. Each popup is a dimming blocker over its parent canvas with its panel
// in the middle; they open through the scene's popup host.
//
// Wiring: the opener opens the choice panel or the affiliation panel; the affiliation panel's level
// button opens the level panel (the info card at the highest level), its extra button the choice
// panel, and after leaving it opens the choice panel; a choice opens the affiliation panel.

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::lists {

inline constexpr std::string_view kAffiliationPanelPrefab = "Lists/AffiliationPanel";
inline constexpr std::string_view kAffiliationInfoPanelPrefab = "Lists/AffiliationInfo";
inline constexpr std::string_view kAffiliationChoicePanelPrefab = "Lists/AffiliationChoice";
inline constexpr std::string_view kAffiliationLevelPanelPrefab = "Lists/AffiliationLevel";
inline constexpr std::string_view kAffiliationOpenerPrefab = "Lists/AffiliationOpener";

engine::GameObject* BuildAffiliationPanel(engine::Transform* parent);
engine::GameObject* BuildAffiliationInfoPanel(engine::Transform* parent);
engine::GameObject* BuildAffiliationChoicePanel(engine::Transform* parent);
engine::GameObject* BuildAffiliationLevelPanel(engine::Transform* parent);
// A button with the opener; a click opens the feature through the scene's popup host.
engine::GameObject* BuildAffiliationOpener(engine::Transform* parent);

void RegisterAffiliationPrefabs();

}  // namespace content::lists
