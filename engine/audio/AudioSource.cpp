/*
 * Plays clips by the clock alone: a source has one main voice and a list of one-shots, each with a
 * position in seconds. A frame hook calls Advance on the sources registered in the current
 * AudioWorld, unless the listener is paused. OnEnable registers a source; OnDisable removes and
 * stops it. Play and PlayOneShot log their starts through Record into the world's list, which
 * AudioRecord copies out or clears.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/detail/AudioWorld.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {
constexpr std::size_t kMaxRecords = 4096;
constexpr float kMaxPitch = 3.0f;
}  // namespace

namespace detail {
struct AudioAccess {
  static void Advance(AudioSource& source, double seconds, int frame) { source.Advance(seconds, frame); }
};
}  // namespace detail

namespace {
// Sources advance at the start of each frame, before scripts and the event system run.
const bool kRegistered = [] {
  Player::AddInitHook([](Player& player, const PlayerOptions&) {
    player.AddFrameHook(FramePhase::Input, [] {
      detail::AudioWorld* audio = detail::AudioWorld::Current();
      if (audio == nullptr || audio->pause) return;
      // Unscaled, so slowing or stopping game time leaves playback speed alone.
      const double seconds = Time::unscaledDeltaTime();
      const int frame = Time::frameCount();
      audio->sources.ForEach([seconds, frame](Component* component) {
        Ref<AudioSource> source(static_cast<AudioSource*>(component));
        // Caught per source, so one that throws does not keep the rest from advancing.
        try {
          detail::AudioAccess::Advance(*source, seconds, frame);
        } catch (...) {
          Debug::LogException(std::current_exception(), source.get());
        }
      });
    });
  });
  return true;
}();
}  // namespace

std::vector<AudioPlayRecord> AudioRecord::Entries() {
  detail::AudioWorld* audio = detail::AudioWorld::Current();
  return audio ? std::vector<AudioPlayRecord>(audio->record.begin(), audio->record.end())
               : std::vector<AudioPlayRecord>{};
}

void AudioRecord::Clear() {
  if (detail::AudioWorld* audio = detail::AudioWorld::Current()) audio->record.clear();
}

AudioSource::AudioSource() = default;

// A slot of zero or more marks a source that is still registered; removing it keeps the frame hook
// from reaching a destroyed object.
AudioSource::~AudioSource() {
  if (sourceSlot_ >= 0)
    if (detail::AudioWorld* audio = detail::AudioWorld::Current()) audio->sources.Remove(sourceSlot_);
}

// The voice counts only while `clip` is still the one Play started. Assigning another clip ends
// playback at once, and the next Advance that is not paused clears the leftover state.
bool AudioSource::MainVoiceLive() const { return playing_ && main_.clip && main_.clip == clip; }

bool AudioSource::isPlaying() const { return !paused_ && (MainVoiceLive() || !oneShots_.empty()); }

float AudioSource::time() const {
  if (MainVoiceLive()) return static_cast<float>(main_.time);
  return playing_ ? 0.0f : static_cast<float>(startTime_);
}

void AudioSource::SetTime(float seconds) {
  AudioClip* current = clip.get();
  if (current == nullptr || !std::isfinite(seconds)) return;
  const double clamped = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(current->length()));
  if (MainVoiceLive()) {
    main_.time = clamped;
  } else {
    // With no live voice the position waits for the next Play, which uses it once. Setting 5 on a
    // 2.5 second clip stores 2.5.
    startTime_ = clamped;
  }
}

bool AudioSource::CanPlay(const char* what) {
  if (isActiveAndEnabled()) return true;
  Debug::LogWarning(std::string(what) + ": the audio source on '" + gameObject()->name + "' is disabled.", this);
  return false;
}

void AudioSource::Record(const AudioClip& played, float volumeScale, bool oneShot) const {
  detail::AudioWorld* audio = detail::AudioWorld::Current();
  if (audio == nullptr) return;
  AudioPlayRecord entry;
  entry.clip = played.name;
  entry.source = gameObject()->name;
  if (AudioMixerGroup* group = outputAudioMixerGroup.get()) entry.group = group->path();
  // Only the source's volume is clamped to 1; the scale is applied afterwards, so volume 0.5 with
  // scale 3 records 1.5.
  entry.volume = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f) * volumeScale;
  entry.mute = mute;
  entry.loop = loop && !oneShot;
  entry.oneShot = oneShot;
  entry.frame = Time::frameCount();
  entry.time = Time::unscaledTime();
  audio->record.push_back(std::move(entry));
  if (audio->record.size() > kMaxRecords) audio->record.pop_front();
}

void AudioSource::Play() {
  AudioClip* current = clip.get();
  if (current == nullptr || !CanPlay("Play")) return;
  main_.clip = current;
  main_.time = startTime_;
  main_.startFrame = Time::frameCount();
  startTime_ = 0.0;
  playing_ = true;
  // This also resumes one-shots that were paused, since all voices share the flag.
  paused_ = false;
  Record(*current, 1.0f, false);
}

void AudioSource::PlayOneShot(AudioClip* oneShotClip, float volumeScale) {
  if (!IsAlive(oneShotClip)) {
    Debug::LogWarning("PlayOneShot on '" + gameObject()->name + "' was given no clip.", this);
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  // The pause flag is left alone, so a one-shot added to a paused source waits for UnPause or
  // Play.
  oneShots_.push_back(Voice{oneShotClip, 0.0, Time::frameCount()});
  Record(*oneShotClip, std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f, true);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  main_ = Voice{};
  startTime_ = 0.0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // With nothing playing the call is ignored; otherwise the flag would hold back a later
  // PlayOneShot.
  if (MainVoiceLive() || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Advance(double seconds, int frame) {
  if (paused_) return;
  // Negative pitch plays forward at its absolute value, up to 3: pitch -2 moves a 0.02 second
  // frame on by 0.04.
  const double rate = std::isfinite(pitch) ? std::min(std::fabs(pitch), kMaxPitch) : 1.0;
  const double step = seconds * rate;
  if (playing_) {
    if (!MainVoiceLive()) {
      playing_ = false;
      main_ = Voice{};
    } else if (main_.startFrame != frame) {
      // Reached only for a voice started in an earlier frame, so time from before its start is not
      // counted.
      const double length = main_.clip->length();
      main_.time += step;
      if (main_.time >= length) {
        if (loop && length > 0) {
          // Keeps the overshoot: 2.6 in a 2.5 second loop goes on from 0.1. A zero-length clip
          // ends even when looping, as fmod by zero gives NaN.
          main_.time = std::fmod(main_.time, length);
        } else {
          playing_ = false;
          main_ = Voice{};
        }
      }
    }
  }
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                 [&](Voice& voice) {
                                   if (!voice.clip) return true;
                                   if (voice.startFrame == frame) return false;
                                   voice.time += step;
                                   return voice.time >= voice.clip->length();
                                 }),
                  oneShots_.end());
  // Destroys the whole game object, which PlayClipAtPoint made just for this sound.
  if (destroyWhenDone_ && !playing_ && oneShots_.empty()) Object::Destroy(gameObject());
}

void AudioSource::OnEnable() {
  if (detail::AudioWorld* audio = detail::AudioWorld::Current()) audio->sources.Add(this, sourceSlot_);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  if (detail::AudioWorld* audio = detail::AudioWorld::Current()) audio->sources.Remove(sourceSlot_);
  // Stop also resets the start position, so one set before disabling is lost.
  Stop();
}

void AudioSource::PlayClipAtPoint(AudioClip* pointClip, const Vector3& position, float pointVolume) {
  if (!IsAlive(pointClip)) {
    Debug::LogWarning("PlayClipAtPoint was given no clip.");
    return;
  }
  GameObject* go = GameObject::Create("One shot audio");
  go->transform()->SetPosition(position);
  auto* source = go->AddComponent<AudioSource>();
  // Clip and volume must be set before Play, which returns early without a clip and records the
  // volume of that moment.
  source->clip = pointClip;
  source->volume = pointVolume;
  source->destroyWhenDone_ = true;
  source->Play();
}

}  // namespace engine
