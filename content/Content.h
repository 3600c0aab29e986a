#pragma once
// Registers every scene, prefab and resource type of the client with the engine.

#include <string>

namespace content {

void RegisterAll();
// The resources folder shipped with the client.
const char* ResourcesFolder();
// The scene the player starts with when none is named.
const char* FirstScene();
// The scenario file the player runs when given neither a scene nor a scenario.
const char* DefaultScenario();
// The screen check's allow list: the findings on the client's screens that are meant.
const char* ScreenAllowList();
// The game server the client talks to (the embedded sandbox, or the player's --server).
void SetServerBaseUrl(std::string baseUrl);
const std::string& ServerBaseUrl();

}  // namespace content
