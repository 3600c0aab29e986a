/*
 * Reads and changes the window size and mode, all of which live in the RenderWorld, so nothing is
 * stored here. Full-screen state is held there twice, as a flag and as a mode number, and the
 * setters write both so that the two getters agree.
 */
#include "engine/render/Screen.h"

#include <string>

#include "engine/platform/Debug.h"
#include "engine/render/RenderWorld.h"

namespace engine {

int Screen::width() { return detail::RenderWorld::Get().screenWidth; }
int Screen::height() { return detail::RenderWorld::Get().screenHeight; }
bool Screen::fullScreen() { return detail::RenderWorld::Get().fullScreen; }

void Screen::SetFullScreen(bool value) {
  detail::RenderWorld& world = detail::RenderWorld::Get();
  world.fullScreen = value;
  world.fullScreenMode = static_cast<int>(value ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed);
}

FullScreenMode Screen::fullScreenMode() {
  return static_cast<FullScreenMode>(detail::RenderWorld::Get().fullScreenMode);
}

void Screen::SetResolution(int width, int height, bool fullscreen, int preferredRefreshRate) {
  SetResolution(width, height, fullscreen ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed,
                preferredRefreshRate);
}

void Screen::SetResolution(int width, int height, FullScreenMode mode, int preferredRefreshRate) {
  // Checked before any field is written, so a refused call leaves size and mode as they were.
  // 8192x8192 passes; 0x600 and 8193x600 do not.
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    Debug::LogError("Screen.SetResolution: " + std::to_string(width) + "x" + std::to_string(height) +
                    " is not a usable window size.");
    return;
  }
  detail::RenderWorld& world = detail::RenderWorld::Get();
  world.screenWidth = width;
  world.screenHeight = height;
  world.fullScreenMode = static_cast<int>(mode);
  // Every mode except Windowed counts as full screen, MaximizedWindow included.
  world.fullScreen = mode != FullScreenMode::Windowed;
}

std::vector<Resolution> Screen::resolutions() {
  return {{800, 600, 60}, {1024, 768, 60}, {1280, 720, 60}, {1366, 768, 60}, {1600, 900, 60}, {1920, 1080, 60}};
}

// Relies on the list above ending with its largest entry, 1920x1080.
Resolution Screen::currentResolution() { return resolutions().back(); }

}  // namespace engine
