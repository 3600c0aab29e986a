#pragma once
// The client's first scene for the headless player's default run. With no sign-in screen in the
// client yet, a start-up script plays the part the sign-in would: it stores the session the server
// issued, fetches both player stores and opens the menu. The default scenario drives the screens from
// there; the script notes what they showed (the settings panel, the customisation catalogue page, each
// try-on) in the log and as its text in the scene dump.

#include <string>

namespace content {

inline constexpr const char* kStartScene = "Start";
void RegisterStartScene();
// The session the server issued for this run (empty: the run goes on without one).
void SetStartSession(std::string session);

}  // namespace content
