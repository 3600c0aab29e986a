#pragma once
// AudioClipLibrary: named sound clips; the audio manager looks a scene's music up by the scene's name.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace tessivane::core {

struct AudioClipEntry {
  std::string name;
  engine::Ref<engine::AudioClip> clip;
};

class AudioClipLibrary : public engine::ScriptableObject {
 public:
  ~AudioClipLibrary() override;
  std::vector<AudioClipEntry> entries;

  // The clip of the first entry whose name equals `name` exactly; null when none matches (or that
  // entry's clip is gone).
  engine::AudioClip* FindClip(std::string_view name) const;
};

}  // namespace tessivane::core
