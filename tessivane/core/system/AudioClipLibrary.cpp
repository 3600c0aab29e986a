#include "tessivane/core/system/AudioClipLibrary.h"

#include "engine/assets/RecordAssets.h"

namespace tessivane::core {

ENGINE_JSON_RECORD(AudioClipEntry, name, clip)
ENGINE_JSON_RECORD(AudioClipLibrary, entries)

AudioClipLibrary::~AudioClipLibrary() = default;

engine::AudioClip* AudioClipLibrary::FindClip(std::string_view name) const {
  for (const AudioClipEntry& entry : entries)
    if (entry.name == name) return entry.clip.get();
  return nullptr;
}

namespace {
// NOTE: registered beside the class's key function, so any use of the library links its type.
const bool kRegistered = [] {
  engine::RegisterRecordAsset<AudioClipLibrary>("AudioClipLibrary");
  return true;
}();
}  // namespace

}  // namespace tessivane::core
