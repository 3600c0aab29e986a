/*
 * Plays music, effects and interface sounds through three sources routed into mixer groups. Awake
 * sets up routing, volumes and the clip library before it subscribes to scene loads and starts the
 * active scene's music. After that each loaded scene's name is looked up in the library, and a
 * clip that is found goes to the SwitchMusic coroutine, which drives the music source's own volume
 * while it fades.
 */
#include "tessivane/core/system/AudioManager.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "tessivane/core/Singleton.h"
#include "tessivane/core/system/ExitHandler.h"
#include "tessivane/core/system/SystemTexts.h"

namespace tessivane::core {
namespace {

constexpr std::string_view kMusicLibraryMissingText = "Audio: no music library at ";

using namespace engine;

// Keeps the logarithm finite, since log10 of zero is minus infinity.
constexpr float kMinimumVolume = 0.0001f;

void Route(const Ref<AudioSource>& source, const Ref<AudioMixerGroup>& group) {
  if (source) source->outputAudioMixerGroup = group;
}

// Catches a standard exception here so that one failing source does not keep OnBeforeQuit from
// stopping the others and pausing the listener.
void StopGuarded(const Ref<AudioSource>& source) {
  if (!source) return;
  try {
    source->Stop();
  } catch (const std::exception& error) {
    Debug::LogException(error);
  }
}

}  // namespace

float AudioManager::LinearToDecibels(float linear) {
  // A NaN volume (a damaged preference) counts as silence rather than reaching the mixer.
  if (std::isnan(linear)) linear = kMinimumVolume;
  // Half volume, 0.5, comes out at about -6 dB.
  return 20.0f * std::log10(Mathf::Clamp(linear, kMinimumVolume, 1.0f));
}

void AudioManager::SetVolume(std::string_view volumeName, float linear) {
  if (!mixer) return;
  mixer->SetFloat(std::string(volumeName), LinearToDecibels(linear));
}

void AudioManager::PlayEffect(AudioClip* clip) {
  if (IsAlive(clip) && effectsSource) effectsSource->PlayOneShot(clip, 1.0f);
}

void AudioManager::PlayInterfaceSound(AudioClip* clip) {
  if (IsAlive(clip) && interfaceSource) interfaceSource->PlayOneShot(clip, 1.0f);
}

Task AudioManager::SwitchMusic(Ref<AudioClip> clip, float duration) {
  if (!musicSource || !clip) co_return;
  // Scenes that share a clip keep it running instead of fading it out and starting it over.
  if (musicSource->clip == clip && musicSource->isPlaying()) co_return;

  const float startVolume = musicSource->volume;
  float elapsed = 0.0f;
  // A duration of zero or less skips both fade loops, so the clip is swapped at once and nothing
  // is divided by zero.
  while (elapsed < duration) {
    musicSource->volume = Mathf::Lerp(startVolume, 0.0f, Mathf::Clamp01(elapsed / duration));
    co_await NextFrame();
    // The source can be destroyed while the coroutine waits, so it is checked again after each
    // frame before its volume is touched.
    if (!musicSource) co_return;
    elapsed += Time::unscaledDeltaTime();
  }
  musicSource->volume = 0.0f;
  musicSource->clip = clip;
  musicSource->loop = true;
  musicSource->Play();

  elapsed = 0.0f;
  while (elapsed < duration) {
    musicSource->volume = Mathf::Clamp01(elapsed / duration);
    co_await NextFrame();
    if (!musicSource) co_return;
    elapsed += Time::unscaledDeltaTime();
  }
  // The player's music volume acts through the mixer, not the source.
  musicSource->volume = 1.0f;
}

void AudioManager::PlaySceneMusic(const std::string& sceneName) {
  if (!musicLibrary) return;
  Ref<AudioClip> clip = musicLibrary->FindClip(sceneName);
  if (!clip) return;  // the current music goes on
  StartCoroutine(SwitchMusic(clip, fadeDuration));
}

void AudioManager::OnSceneLoaded(Scene* scene, LoadSceneMode) {
  if (scene != nullptr) PlaySceneMusic(scene->name);
}

void AudioManager::OnBeforeQuit() {
  // Must come before the sources stop: a fade still running could reach Play afterwards and start
  // the music again.
  StopAllCoroutines();
  StopGuarded(musicSource);
  StopGuarded(effectsSource);
  StopGuarded(interfaceSource);
  AudioListener::SetPause(true);
}

void AudioManager::Awake() {
  // When the claim fails nothing below runs, so that copy neither subscribes to scene loads nor
  // starts music.
  if (!ClaimSingleton(this, Instance)) return;
  Route(musicSource, musicGroup);
  Route(effectsSource, effectsGroup);
  Route(interfaceSource, interfaceGroup);
  for (std::string_view name : {kVolume1Name, kVolume2Name, kVolume3Name})
    SetVolume(name, PlayerPrefs::GetFloat(name, 1.0f));
  if (!musicLibrary && !musicLibraryPath.empty()) {
    musicLibrary = Resources::Load<AudioClipLibrary>(musicLibraryPath);
    if (!musicLibrary) Debug::LogWarning(std::string(kMusicLibraryMissingText) + musicLibraryPath);
  }
  SceneManager::sceneLoaded().Add(this, &AudioManager::OnSceneLoaded);
  ExitHandler::BeforeQuit.Add(this, &AudioManager::OnBeforeQuit);
  PlaySceneMusic(SceneManager::GetActiveScene().name);
}

void AudioManager::OnDestroy() {
  if (Instance.get() == this) SceneManager::sceneLoaded().Remove(this, &AudioManager::OnSceneLoaded);
  ExitHandler::BeforeQuit.Remove(this, &AudioManager::OnBeforeQuit);
}

}  // namespace tessivane::core
