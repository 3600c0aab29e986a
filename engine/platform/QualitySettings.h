#pragma once
// Display quality settings that scripts set. The headless player has no display, so these are kept
// for whoever presents frames; the frame pacing itself follows Application::targetFrameRate.

namespace engine {

class QualitySettings {
 public:
  // Frames between buffer swaps (0: do not wait for the display's refresh).
  static inline int vSyncCount = 0;
};

}  // namespace engine
