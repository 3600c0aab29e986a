#pragma once
// What the player's --capture option writes: the main camera's view as a PNG file.

#include <string>

namespace engine {

// False, with a logged error, when there is no main camera or the file cannot be written.
bool CaptureMainCamera(const std::string& pngPath);

}  // namespace engine
