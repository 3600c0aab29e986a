#pragma once
// Pictures of what the player shows, as PNG files: the whole screen (every camera that draws to it,
// then the overlay canvases) or one camera's view.

#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// The screen as a user would see it. False, with a logged error, when the file cannot be written.
bool CaptureScreen(const std::string& pngPath);
// False, with a logged error, when there is no main camera or the file cannot be written.
bool CaptureMainCamera(const std::string& pngPath);

namespace detail {
// The screen drawn into a fresh buffer, bottom row first.
std::vector<Color32> DrawScreen(int& width, int& height);
// Writes bottom-row-first pixels as a PNG file; false, with a logged error, on failure.
bool WritePicture(const std::string& pngPath, const std::vector<Color32>& pixels, int width, int height);
}  // namespace detail

}  // namespace engine
