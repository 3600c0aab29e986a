#pragma once
// AudioClip: a sound as the player knows it without a sound device: its length in sample frames,
// channels and frequency. Sources time their playback from it.
//
// Resources JSON type "AudioClip": {"length": 2.5, "frequency": 44100, "channels": 2}, or "samples"
// (sample frames) in place of "length". Defaults: 1 channel at 44100 Hz, 1 second.

#include <string>

#include "engine/core/Object.h"

namespace engine {

class AudioClip : public Object {
 public:
  ~AudioClip() override;

  // A clip the player owns until it is destroyed; null, with an error, for a negative length, no
  // channels (or more than 8) or a frequency outside 1 to 768000 Hz. Streaming is accepted and ignored.
  static AudioClip* Create(const std::string& name, int lengthSamples, int channels, int frequency,
                           bool stream = false);

  // Seconds.
  float length() const noexcept { return static_cast<float>(static_cast<double>(samples_) / frequency_); }
  int samples() const noexcept { return samples_; }
  int channels() const noexcept { return channels_; }
  int frequency() const noexcept { return frequency_; }

 private:
  friend struct AudioClipAccess;
  AudioClip(std::string clipName, int lengthSamples, int channels, int frequency);
  static bool Valid(const std::string& name, int lengthSamples, int channels, int frequency);

  int samples_ = 0;
  int channels_ = 1;
  int frequency_ = 44100;
};

}  // namespace engine
