#pragma once
// AudioListener: the ears of the scene. Its static pause stops the clock of every source (they stay
// playing and go on when the pause ends); its static volume scales everything heard. Both belong to
// the running player and start unpaused at 1 for each new one.

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  static bool pause();
  static void SetPause(bool paused);
  static float volume();
  // Clamped to 0..1.
  static void SetVolume(float value);
};

}  // namespace engine
