#pragma once
// Registers every scene, prefab and resource type of the client with the engine.

namespace content {

void RegisterAll();
// The resources folder shipped with the client.
const char* ResourcesFolder();
// The scene the player starts with when none is named.
const char* FirstScene();

}  // namespace content
