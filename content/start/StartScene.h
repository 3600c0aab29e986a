#pragma once
// The client's first scene: it builds the persistent services and opens the updater, which goes on to
// the sign-in scene. For the headless player's default run a start-up script rides along: it fetches
// both player stores once the menu opens after the sign-in, stands in for the entry list screen by
// starting a battle when the run sends it StartBattle, and notes what the screens showed (the
// settings panel, the customisation catalogue page, each try-on, the battle field) in the log and as
// its text in the scene dump.

namespace content {

inline constexpr const char* kStartScene = "Start";
// The object the default scenario sends its messages to.
inline constexpr const char* kStartupScriptName = "StartupScript";
void RegisterStartScene();

}  // namespace content
