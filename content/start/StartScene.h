#pragma once
// The client's first scene: it builds the persistent services and opens the updater, which goes on to
// the sign-in scene.

namespace content {

inline constexpr const char* kStartScene = "Start";
void RegisterStartScene();

}  // namespace content
