#pragma once
// AudioMixer: an asset of mixer groups (a tree under "Master") and exposed float parameters, in dB for
// volumes. Without a sound device the values are kept for whoever reads them back.
//
// Resources JSON type "AudioMixer":
//   {"groups": ["Music", "Effects", "Interface"], "parameters": {"MusicVolume": 0, "EffectsVolume": 0}}
// Group paths are '/'-separated and sit under "Master" whether or not they name it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup : public Object {
 public:
  ~AudioMixerGroup() override;
  AudioMixer* audioMixer() const noexcept { return mixer_; }
  // "Master/Music".
  const std::string& path() const noexcept { return path_; }

 private:
  friend class AudioMixer;
  AudioMixerGroup(AudioMixer* mixer, std::string path);
  AudioMixer* mixer_;
  std::string path_;
};

class AudioMixer : public Object {
 public:
  explicit AudioMixer(std::string mixerName = "");
  ~AudioMixer() override;

  // The group at `path` ("Music" is "Master/Music"), made with its parents when missing. Null, with a
  // warning, for a path with an empty part.
  AudioMixerGroup* AddGroup(const std::string& path);
  // The groups at or below a group the sub-path names ("Music" finds "Master/Music" and its children;
  // "" finds all), in the order they were added.
  std::vector<AudioMixerGroup*> FindMatchingGroups(const std::string& subPath) const;

  // Makes a parameter settable, starting at `value`.
  void ExposeParameter(const std::string& parameterName, float value = 0.0f);
  // False for a name that is not exposed; non-finite values are refused (false, with a warning).
  bool SetFloat(const std::string& parameterName, float value);
  // False, and value 0, for a name that is not exposed.
  bool GetFloat(const std::string& parameterName, float& value) const;

 private:
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<std::pair<std::string, float>> parameters_;
};

}  // namespace engine
