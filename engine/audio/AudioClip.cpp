/*
 * Builds clips, from code or from a resource file, that hold only a name and timing figures, no
 * sound data. Create checks its arguments with Valid and hands the clip to the player, while the
 * JSON factory bounds each field itself, throws on a bad one and gives ownership to its caller.
 * Both reach the private constructor through AudioClipAccess, which checks nothing, so the limits
 * must be applied before it.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/json/JsonFields.h"
#include "engine/platform/Debug.h"

namespace engine {

namespace {
constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 768000;
}  // namespace

struct AudioClipAccess {
  static std::unique_ptr<AudioClip> Make(std::string name, int samples, int channels, int frequency) {
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), samples, channels, frequency));
  }
};

AudioClip::AudioClip(std::string clipName, int lengthSamples, int channels, int frequency)
    : Object(std::move(clipName)), samples_(lengthSamples), channels_(channels), frequency_(frequency) {}

AudioClip::~AudioClip() = default;

// The lower bound on frequency matters beyond the message: length() divides by it.
bool AudioClip::Valid(const std::string& name, int lengthSamples, int channels, int frequency) {
  if (lengthSamples >= 0 && channels >= 1 && channels <= kMaxChannels && frequency >= 1 &&
      frequency <= kMaxFrequency)
    return true;
  Debug::LogError("AudioClip.Create: clip '" + name + "' needs zero or more samples, 1 to 8 channels and 1 to " +
                  std::to_string(kMaxFrequency) + " Hz.");
  return false;
}

AudioClip* AudioClip::Create(const std::string& name, int lengthSamples, int channels, int frequency, bool stream) {
  if (!Valid(name, lengthSamples, channels, frequency)) return nullptr;
  auto clip = AudioClipAccess::Make(name, lengthSamples, channels, frequency);
  // Taken before the move, which leaves `clip` empty.
  AudioClip* raw = clip.get();
  detail::AdoptLooseObject(std::move(clip));
  return raw;
}

namespace {

std::unique_ptr<Object> AudioClipFromFields(const nlohmann::json& given) {
  using detail::JsonFieldError;
  const nlohmann::json& fields = detail::FieldsObject(given);
  const auto channels = static_cast<int>(detail::IntegerField(fields, "channels", 1, 1, kMaxChannels));
  const auto frequency = static_cast<int>(detail::IntegerField(fields, "frequency", 44100, 1, kMaxFrequency));
  long long samples = 0;
  // A sample count wins over "length", which is not read when both are given.
  if (detail::FindField(fields, "samples") != nullptr) {
    samples = detail::IntegerField(fields, "samples", 0, 0, std::numeric_limits<int>::max());
  } else {
    const double seconds = detail::NumberField(fields, "length", 1.0);
    const double frames = seconds * frequency;
    // Checked as a double, before the narrowing to int: at 44100 Hz, 2.5 seconds gives 110250
    // frames, but 50000 seconds gives 2205000000, more than an int holds, and throws.
    if (seconds < 0 || frames > std::numeric_limits<int>::max() - 1)
      throw JsonFieldError("field 'length' must be zero or more seconds (and fit the sample count)");
    samples = std::llround(frames);
  }
  return AudioClipAccess::Make(detail::StringField(fields, "name"), static_cast<int>(samples), channels, frequency);
}

// NOTE: registered beside the class's key function: the engine is a static library, and any use of
// AudioClip (even a cast in Resources::Load) links this file and so the asset type.
const bool kRegistered = [] {
  Resources::RegisterParsedType("AudioClip", AudioClipFromFields);
  return true;
}();

}  // namespace
}  // namespace engine
