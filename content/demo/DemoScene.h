#pragma once
// A small scene that shows the engine working: a spinning object, a coroutine that counts and a timed
// message by name, then quits.

namespace content {

inline constexpr const char* kDemoScene = "Demo";
void RegisterDemoScene();

}  // namespace content
