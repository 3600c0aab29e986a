#pragma once
// The character creation scene: the core services (when the run has none yet), a camera for the
// preview character, and a canvas with the name field, the variant and level arrows with their
// labels, the five kind buttons with their marks, six colour swatches and the create button; the
// panel spawns the preview on the right when it starts.

#include <string_view>

namespace content::lists {

inline constexpr std::string_view kCreationScene = "CharacterCreation";

// Object names the scenario driver and tests find.
inline constexpr std::string_view kCreationPanelName = "SelectionPanel";
inline constexpr std::string_view kCreationNameFieldName = "NameField";
inline constexpr std::string_view kCreationButtonName = "CreateButton";

void RegisterCreationScene();

}  // namespace content::lists
