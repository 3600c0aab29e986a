#pragma once
// The client's first scene for the headless player's default run. With no sign-in screen in the
// client yet, a start-up script plays the part the sign-in would: it stores the session the server
// issued, fetches both player stores, then opens the menu and its settings panel, and quits.

#include <string>

namespace content {

inline constexpr const char* kStartScene = "Start";
void RegisterStartScene();
// The session the server issued for this run (empty: the run goes on without one).
void SetStartSession(std::string session);

}  // namespace content
