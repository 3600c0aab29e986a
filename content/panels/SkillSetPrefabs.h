#pragma once
// The skill set popup as prefabs: the screen (filters, the paged list, the detail area with its
// preview, the eight slots of the current set) with the set overview as its information panel (the
// info button shows it, its close button hides it), its list row and the overview's icon.
//
// The screen opens through the scene's popup host; its popup button has no popup set.

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::panels {

inline constexpr std::string_view kSkillSetScreenPrefab = "Panels/SkillSetScreen";
inline constexpr std::string_view kSkillListEntryPrefab = "Panels/SkillListEntry";
inline constexpr std::string_view kSkillSetIconPrefab = "Panels/SkillSetIcon";

engine::GameObject* BuildSkillSetScreen(engine::Transform* parent);
engine::GameObject* BuildSkillListEntry(engine::Transform* parent);
engine::GameObject* BuildSkillSetIcon(engine::Transform* parent);

void RegisterSkillSetPrefabs();

}  // namespace content::panels
