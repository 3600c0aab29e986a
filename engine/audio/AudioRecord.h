#pragma once
// AudioRecord: what the player's sources started, for tests and the headless player's logs (the
// newest 4096 starts are kept).

#include <string>
#include <vector>

namespace engine {

struct AudioPlayRecord {
  std::string clip;
  std::string source;   // the name of the source's game object
  std::string group;    // the mixer group's path, or empty
  float volume = 1.0f;  // the source's volume (0 to 1) times the one-shot's volume scale
  bool mute = false;
  bool loop = false;
  bool oneShot = false;
  int frame = 0;
  float time = 0.0f;  // unscaled time
};

class AudioRecord {
 public:
  static std::vector<AudioPlayRecord> Entries();
  static void Clear();
};

}  // namespace engine
