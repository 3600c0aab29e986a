#pragma once
// The client's first scene for the headless player's default run. With no sign-in screen in the
// client yet, a start-up script plays the part the sign-in would: it stores the session the server
// issued, fetches both player stores, opens the menu and its settings panel, then the customisation
// scene, where it waits for the catalogue page and clicks a card to try its item on, and quits. What it
// did shows as the script's text in the scene dump.

#include <string>

namespace content {

inline constexpr const char* kStartScene = "Start";
void RegisterStartScene();
// The session the server issued for this run (empty: the run goes on without one).
void SetStartSession(std::string session);

}  // namespace content
