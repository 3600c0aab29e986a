#pragma once
// The updater's start-up scene: a canvas with the status line, the installed version, the
// application version and a progress marker, and the ClientUpdater that drives them.

#include <string_view>

namespace content::startup {

inline constexpr std::string_view kUpdaterObjectName = "ClientUpdater";

// Registers the scene under tessivane::startup::kUpdaterScene.
void RegisterUpdaterScene();

}  // namespace content::startup
