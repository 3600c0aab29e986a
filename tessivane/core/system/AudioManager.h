#pragma once
// AudioManager: the persistent audio service. Routes the music, effects and interface sources into
// their mixer groups, applies the three saved volumes to the mixer in dB, plays each scene's music
// from a clip library with a fade on unscaled time, plays one-shots for the widgets, and silences
// everything when the client quits. Callers reach it through Instance and skip it when it is unset.

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/SceneManager.h"
#include "tessivane/core/system/AudioClipLibrary.h"
#include "tessivane/core/system/SystemTexts.h"

namespace tessivane::core {

class AudioManager : public engine::MonoBehaviour {
 public:
  static inline engine::Ref<AudioManager> Instance;

  engine::Ref<engine::AudioMixer> mixer;
  engine::Ref<engine::AudioMixerGroup> musicGroup;
  engine::Ref<engine::AudioMixerGroup> effectsGroup;
  engine::Ref<engine::AudioMixerGroup> interfaceGroup;
  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::AudioSource> effectsSource;
  engine::Ref<engine::AudioSource> interfaceSource;
  // Loaded from musicLibraryPath when left unset.
  engine::Ref<AudioClipLibrary> musicLibrary;
  std::string musicLibraryPath{kMusicLibraryPath};
  float fadeDuration = 0.8f;

  // 20 × log10 of the volume clamped to 0.0001..1 (so 0 dB at full volume, −80 dB at the bottom).
  static float LinearToDecibels(float linear);

  // Writes one volume to the mixer's exposed parameter of that name; nothing without a mixer.
  void SetVolume(std::string_view volumeName, float linear);
  void PlayEffect(engine::AudioClip* clip);
  void PlayInterfaceSound(engine::AudioClip* clip);
  // Fades the current music out and `clip` in, on unscaled frame time; nothing when that clip
  // already plays.
  engine::Task SwitchMusic(engine::Ref<engine::AudioClip> clip, float duration);

  void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
  void OnBeforeQuit();

  void Awake() override;
  void OnDestroy() override;

 private:
  void PlaySceneMusic(const std::string& sceneName);
};

}  // namespace tessivane::core
