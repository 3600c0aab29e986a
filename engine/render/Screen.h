#pragma once
// Screen: the size of the player's window (1280 x 720 until a script changes it) and the list of
// resolutions the display offers. No window exists; cameras without a target texture draw into a
// screen buffer of this size.

#include <vector>

namespace engine {

enum class FullScreenMode { ExclusiveFullScreen = 0, FullScreenWindow = 1, MaximizedWindow = 2, Windowed = 3 };

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
};

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  // Larger sizes are refused: the screen buffer would not fit in memory.
  static constexpr int kMaxSize = 8192;

  static int width();
  static int height();
  static bool fullScreen();
  static void SetFullScreen(bool value);
  static FullScreenMode fullScreenMode();
  // Sizes outside 1..kMaxSize are refused with a logged error and change nothing.
  static void SetResolution(int width, int height, bool fullscreen, int preferredRefreshRate = 0);
  static void SetResolution(int width, int height, FullScreenMode mode, int preferredRefreshRate = 0);
  // The display's own mode (the largest of `resolutions`).
  static Resolution currentResolution();
  // The modes the (virtual) display offers, smallest first.
  static std::vector<Resolution> resolutions();
  static float dpi() { return 96.0f; }
};

}  // namespace engine
