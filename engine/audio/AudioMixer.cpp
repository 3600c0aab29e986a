/*
 * Stores a mixer's group tree as a flat list of full paths, and its parameters as name and value
 * pairs searched from the front. Split cuts paths into parts for both adding and finding groups,
 * so names match whole. The JSON factory fills a mixer through the same AddGroup and
 * ExposeParameter that code uses, and an exception on a bad entry discards the partly filled
 * mixer.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/json/JsonFields.h"
#include "engine/platform/Debug.h"

namespace engine {

namespace {

std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The <= lets a trailing '/' produce a last empty part, and "" produce one empty part. AddGroup
  // relies on this to refuse such paths: "Music//Loud" splits into "Music", "" and "Loud".
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

// For a path without '/', rfind gives npos and adding 1 wraps to 0, so the whole path becomes the
// name. The base is initialized first, so `path` is still intact when the name is cut from it.
AudioMixerGroup::AudioMixerGroup(AudioMixer* mixer, std::string path)
    : Object(path.substr(path.rfind('/') + 1)), mixer_(mixer), path_(std::move(path)) {}

AudioMixerGroup::~AudioMixerGroup() = default;

// Adding "Master" here gives even an empty mixer its root group.
AudioMixer::AudioMixer(std::string mixerName) : Object(std::move(mixerName)) { AddGroup("Master"); }

AudioMixer::~AudioMixer() = default;

AudioMixerGroup* AudioMixer::AddGroup(const std::string& path) {
  std::vector<std::string> parts = Split(path);
  if (std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); })) {
    Debug::LogWarning("Audio mixer '" + name + "' cannot make a group at '" + path + "'.", this);
    return nullptr;
  }
  if (parts.front() != "Master") parts.insert(parts.begin(), "Master");
  std::string full;
  AudioMixerGroup* group = nullptr;
  // Grows the path a part at a time ("Master", then "Master/Music") and reuses groups that exist.
  // Parents therefore come before their children in the list, and adding a path twice returns the
  // same group.
  for (const std::string& part : parts) {
    full += (full.empty() ? "" : "/") + part;
    auto found = std::find_if(groups_.begin(), groups_.end(), [&](const auto& g) { return g->path() == full; });
    if (found != groups_.end()) {
      group = found->get();
    } else {
      // Each group has its own allocation, so pointers handed out earlier stay valid when the
      // vector grows.
      groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, full)));
      group = groups_.back().get();
    }
  }
  return group;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
  std::vector<AudioMixerGroup*> found;
  const std::vector<std::string> wanted = subPath.empty() ? std::vector<std::string>{} : Split(subPath);
  for (const auto& group : groups_) {
    const std::vector<std::string> parts = Split(group->path());
    // The wanted parts must appear as an unbroken run somewhere in the group's path: "Music" finds
    // "Master/Music/Loud" but not "Master/MusicBox".
    if (wanted.empty() || std::search(parts.begin(), parts.end(), wanted.begin(), wanted.end()) != parts.end())
      found.push_back(group.get());
  }
  return found;
}

// Exposing a name again overwrites its value, so names stay unique in the list.
void AudioMixer::ExposeParameter(const std::string& parameterName, float value) {
  for (auto& [key, current] : parameters_)
    if (key == parameterName) {
      current = value;
      return;
    }
  parameters_.emplace_back(parameterName, value);
}

bool AudioMixer::SetFloat(const std::string& parameterName, float value) {
  for (auto& [key, current] : parameters_) {
    if (key != parameterName) continue;
    if (!std::isfinite(value)) {
      Debug::LogWarning("Audio mixer '" + name + "' refused a non-finite value for '" + parameterName + "'.", this);
      return false;
    }
    current = value;
    return true;
  }
  return false;
}

bool AudioMixer::GetFloat(const std::string& parameterName, float& value) const {
  for (const auto& [key, current] : parameters_)
    if (key == parameterName) {
      value = current;
      return true;
    }
  // The output is written on failure too, so a caller's earlier value does not survive.
  value = 0.0f;
  return false;
}

namespace {

std::unique_ptr<Object> AudioMixerFromFields(const nlohmann::json& given) {
  using detail::JsonFieldError;
  const nlohmann::json& fields = detail::FieldsObject(given);
  auto mixer = std::make_unique<AudioMixer>(detail::StringField(fields, "name"));
  if (const nlohmann::json* groups = detail::FindField(fields, "groups")) {
    if (!groups->is_array()) throw JsonFieldError("field 'groups' must be a list of group paths");
    for (const nlohmann::json& path : *groups) {
      if (!path.is_string()) throw JsonFieldError("each of 'groups' must be a text");
      if (mixer->AddGroup(path.get<std::string>()) == nullptr)
        throw JsonFieldError("group path '" + path.get<std::string>() + "' has an empty part");
    }
  }
  if (const nlohmann::json* parameters = detail::FindField(fields, "parameters")) {
    if (!parameters->is_object()) throw JsonFieldError("field 'parameters' must map names to values");
    for (const auto& item : parameters->items()) {
      if (item.key().empty()) throw JsonFieldError("a parameter needs a name");
      const double value = detail::NumberField(*parameters, item.key().c_str(), 0);
      // The bound is tested on the double, before it is narrowed to float.
      if (std::abs(value) > 1e6) throw JsonFieldError("parameter '" + item.key() + "' is out of range");
      mixer->ExposeParameter(item.key(), static_cast<float>(value));
    }
  }
  return mixer;
}

// NOTE: registered beside the class's key function so that loading a mixer links the asset type.
const bool kRegistered = [] {
  Resources::RegisterParsedType("AudioMixer", AudioMixerFromFields);
  return true;
}();

}  // namespace
}  // namespace engine
