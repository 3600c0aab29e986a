/*
 * Keeps pause and volume in the current AudioWorld, not in a listener. Without a world, reads
 * answer unpaused and 1, and writes are dropped.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/detail/AudioWorld.h"

namespace engine {

bool AudioListener::pause() {
  detail::AudioWorld* audio = detail::AudioWorld::Current();
  return audio != nullptr && audio->pause;
}

void AudioListener::SetPause(bool paused) {
  if (detail::AudioWorld* audio = detail::AudioWorld::Current()) audio->pause = paused;
}

float AudioListener::volume() {
  detail::AudioWorld* audio = detail::AudioWorld::Current();
  return audio ? audio->volume : 1.0f;
}

void AudioListener::SetVolume(float value) {
  // A non-finite value keeps the old volume; clamp alone would let NaN through.
  if (detail::AudioWorld* audio = detail::AudioWorld::Current())
    audio->volume = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : audio->volume;
}

}  // namespace engine
