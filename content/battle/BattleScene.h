#pragma once
// The battle scene: the field (camera, background, unit slots), the screen's widgets (the player's
// bars, the enemy and ally panels, the action-time track, the action menu with its retreat
// confirmation, the skill bar, the turn panel, the timer, the target markers, the result panel),
// the combat-text pool, the portrait capture with its own camera, the battle web client and the
// battle controller wired to all of them.

#include <string_view>

namespace content::battle {

// Names of scene objects that tests and the default run look for.
inline constexpr std::string_view kControllerObjectName = "BattleController";
inline constexpr std::string_view kPortraitCameraName = "PortraitCamera";
// The field's camera: the world from -8.9 to 8.9 across and -5 to 5 up.
inline constexpr float kFieldCameraSize = 5.0f;

void BuildBattleScene();
void RegisterBattleScene();

}  // namespace content::battle
