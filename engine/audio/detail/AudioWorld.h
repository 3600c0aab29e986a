#pragma once
// Engine-internal: the audio state of one player.

#include <deque>

#include "engine/audio/AudioRecord.h"
#include "engine/runtime/World.h"

namespace engine::detail {

struct AudioWorld : WorldModule {
  ComponentList sources;  // enabled sources on active objects
  bool pause = false;
  float volume = 1.0f;
  std::deque<AudioPlayRecord> record;

  // Null when no player runs.
  static AudioWorld* Current() {
    World* world = CurrentWorldOrNull();
    return world ? &world->Module<AudioWorld>() : nullptr;
  }
};

}  // namespace engine::detail
