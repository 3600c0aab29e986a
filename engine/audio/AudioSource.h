#pragma once
// AudioSource: plays clips on its game object, without a sound device: it keeps what plays, its time
// and its settings, and the player moves that time on at the start of every frame.
//
// Choices where a full engine differs or is silent:
// - Audio runs on real time: Time.unscaledDeltaTime × |pitch| (at most 3; no reverse playback), and
//   stands still while AudioListener.pause is set. A clip started in a frame begins to advance in the
//   next one.
// - A clip that does not loop ends when its time reaches its length (time goes back to 0). Changing
//   `clip` while it plays stops it, as does disabling the source; enabling it plays `clip` again when
//   playOnAwake is set.
// - One-shots are voices of their own, each with its own clock; isPlaying is true while the clip or
//   any one-shot plays; Stop and Pause act on them all; `time` is the clip's.
// - Playing on a disabled source, or a one-shot without a clip, logs a warning and plays nothing.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace detail {
struct AudioAccess;
}

class AudioSource : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  Ref<AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;  // 0 to 1 (clamped where it is used)
  float pitch = 1.0f;
  bool mute = false;
  bool playOnAwake = true;
  Ref<AudioMixerGroup> outputAudioMixerGroup;

  // Plays `clip` from the start (or from a time set while stopped); nothing without a clip.
  void Play();
  // Plays a clip once beside whatever plays, at volume × volumeScale.
  void PlayOneShot(AudioClip* oneShotClip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // Seconds into `clip`.
  float time() const;
  // Seeks within the clip (clamped to its length); while stopped, where the next Play starts.
  void SetTime(float seconds);
  int playingOneShotCount() const noexcept { return static_cast<int>(oneShots_.size()); }

  // Plays a clip at a point from a temporary object ("One shot audio") that destroys itself when
  // the clip has played.
  static void PlayClipAtPoint(AudioClip* pointClip, const Vector3& position, float pointVolume = 1.0f);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct detail::AudioAccess;
  struct Voice {
    Ref<AudioClip> clip;
    double time = 0.0;
    int startFrame = 0;
  };

  bool MainVoiceLive() const;
  bool CanPlay(const char* what);
  void Record(const AudioClip& played, float volumeScale, bool oneShot) const;
  void Advance(double seconds, int frame);

  Voice main_;
  bool playing_ = false;
  bool paused_ = false;
  double startTime_ = 0.0;  // where the next Play starts
  std::vector<Voice> oneShots_;
  bool destroyWhenDone_ = false;
  int32_t sourceSlot_ = -1;
};

}  // namespace engine
