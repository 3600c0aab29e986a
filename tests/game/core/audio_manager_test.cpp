/*
 * Runs an AudioManager against a mixer, clips and scenes made in code, and reads the results back
 * from the mixer, the audio sources and the log. Waking is the central moment: the manager then
 * claims the shared instance, routes its sources and writes the saved volumes to the mixer.
 * Afterwards scene loads drive the music through a timed fade, and the quit event stops it. Since
 * the fades take real frames, the tests load a scene first and then run the player for a counted
 * time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/platform/PlayerPrefs.h"
#include "tessivane/core/system/AudioManager.h"
#include "tessivane/core/system/ExitHandler.h"
#include "tessivane/core/system/SystemTexts.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using namespace tessivane::core;

namespace {

// Scenes of this test only (content registers its own by other names).
constexpr const char* kMenu = "AudioTest.Menu";
constexpr const char* kBattle = "AudioTest.Battle";
// Registered as a scene but given no entry in the library, so loading it asks for no music.
constexpr const char* kQuiet = "AudioTest.Quiet";

// A parameter the mixer does not know fails the test here. Its 0 alone would go unnoticed, because
// 0 dB is also the value of full volume.
float MixerValue(const AudioMixer& mixer, std::string_view name) {
  float value = 0;
  EXPECT_TRUE(mixer.GetFloat(std::string(name), value));
  return value;
}

// An audio manager wired as the services scene wires it: three sources on children, a mixer with the
// three groups and the three exposed volumes, and a music library for two scenes.
class AudioManagerTest : public testing_support::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // SetUp runs before each test, but the static is initialised once per process, so the scenes
    // are registered a single time.
    static const bool scenes = [] {
      for (const char* name : {kMenu, kBattle, kQuiet}) SceneManager::RegisterScene(name, [] {});
      return true;
    }();
    (void)scenes;
    mixer = NewObject<AudioMixer>("Mixer");
    // The parameters must be exposed before a manager wakes, because waking already writes to
    // them.
    for (std::string_view name : {kVolume1Name, kVolume2Name, kVolume3Name})
      mixer->ExposeParameter(std::string(name));
    // 44100 * 30 samples at 44100 per second make 30 s. The tests run for only a few seconds, so
    // looping music never wraps and its play time can be compared.
    menuMusic = AudioClip::Create("menu", 44100 * 30, 1, 44100);
    battleMusic = AudioClip::Create("battle", 44100 * 30, 1, 44100);
    library = ScriptableObject::CreateInstance<AudioClipLibrary>();
    library->entries = {{kMenu, menuMusic}, {kBattle, battleMusic}};
  }

  // The object stays inactive while it is wired; activating it at the end wakes the manager. When
  // this returns, the instance is set and the volumes have been applied, so saved values must be
  // stored before the call.
  AudioManager* MakeManager(const std::string& name = "Audio") {
    GameObject* root = GameObject::Create(name);
    root->SetActive(false);  // fields are set before the manager wakes, as a scene would
    auto* manager = root->AddComponent<AudioManager>();
    manager->mixer = mixer;
    manager->musicGroup = mixer->AddGroup("Music");
    manager->effectsGroup = mixer->AddGroup("Effects");
    manager->interfaceGroup = mixer->AddGroup("Interface");
    // The names of the three children matter: the audio record reports a one-shot's source by its
    // object name.
    manager->musicSource = GameObject::Create("Music", root->transform())->AddComponent<AudioSource>();
    manager->effectsSource = GameObject::Create("Effects", root->transform())->AddComponent<AudioSource>();
    manager->interfaceSource = GameObject::Create("Interface", root->transform())->AddComponent<AudioSource>();
    manager->musicLibrary = library;
    root->SetActive(true);
    return manager;
  }

  // The extra frame lets the load take effect before the test goes on.
  void LoadScene(const std::string& name) {
    SceneManager::LoadScene(name);
    player->RunFrames(1);
  }

  AudioMixer* mixer = nullptr;
  AudioClip* menuMusic = nullptr;
  AudioClip* battleMusic = nullptr;
  AudioClipLibrary* library = nullptr;
};

TEST_F(AudioManagerTest, VolumesReachTheMixerInDecibels) {
  AudioManager* manager = MakeManager();
  struct Row {
    float linear;
    float decibels;
  };
  // The decibels are 20 * log10(linear): 0.5 gives -6.0206 and 0.0001 gives exactly -80. The
  // result stays between -80 and 0, so zero, negative and NaN input land on the floor, where the
  // logarithm has no usable value, and 1.5 counts as 1.
  const Row rows[] = {
      {1.0f, 0.0f},      {0.5f, -6.0206f}, {0.25f, -12.0412f}, {0.0f, -80.0f},
      {0.0001f, -80.0f}, {-1.0f, -80.0f},  {1.5f, 0.0f},       {std::numeric_limits<float>::quiet_NaN(), -80.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.linear);
    manager->SetVolume(kVolume2Name, row.linear);
    EXPECT_NEAR(MixerValue(*mixer, kVolume2Name), row.decibels, 1e-3f);
  }
  manager->mixer = nullptr;
  manager->SetVolume(kVolume2Name, 0.5f);  // no mixer: nothing, no message
  // The last row left -80 in the mixer. A write that still got through would show as about -6.
  EXPECT_FLOAT_EQ(MixerValue(*mixer, kVolume2Name), -80.0f);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AudioManagerTest, WakingRoutesTheSourcesAndAppliesTheSavedVolumes) {
  PlayerPrefs::SetFloat(kVolume1Name, 0.5f);
  PlayerPrefs::SetFloat(kVolume3Name, 0.0f);
  // A value other than the default is put in first; without it, 0 dB would not prove that the
  // manager wrote anything.
  mixer->SetFloat(std::string(kVolume2Name), -20.0f);
  AudioManager* manager = MakeManager();
  EXPECT_EQ(AudioManager::Instance.get(), manager);
  EXPECT_NEAR(MixerValue(*mixer, kVolume1Name), -6.0206f, 1e-3f);
  EXPECT_NEAR(MixerValue(*mixer, kVolume2Name), 0.0f, 1e-6f);  // nothing saved: 1.0
  // A saved 0 means silence and is not mistaken for nothing saved, which would give 0 dB.
  EXPECT_NEAR(MixerValue(*mixer, kVolume3Name), -80.0f, 1e-6f);
  EXPECT_EQ(manager->musicSource->outputAudioMixerGroup.get(), manager->musicGroup.get());
  EXPECT_EQ(manager->effectsSource->outputAudioMixerGroup.get(), manager->effectsGroup.get());
  EXPECT_EQ(manager->interfaceSource->outputAudioMixerGroup.get(), manager->interfaceGroup.get());
}

TEST_F(AudioManagerTest, SceneMusicFadesOutAndInOnUnscaledTime) {
  AudioManager* manager = MakeManager();
  AudioSource& music = *manager->musicSource;
  LoadScene(kMenu);
  Time::SetTimeScale(0.0f);  // the fade ignores the time scale
  // Fading out the silent start, then in: 0.8 s each at 60 frames per second.
  player->RunSeconds(0.85);
  EXPECT_EQ(music.clip.get(), menuMusic);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(music.loop);
  // 0.85 + 0.35 = 1.2 s since the load: 0.8 s of fading out, then half of the fade in, hence 0.5.
  // One frame changes the volume by about 0.02, so the tolerance allows for a frame or two.
  player->RunSeconds(0.35);
  EXPECT_NEAR(music.volume, 0.5f, 0.04f);
  player->RunSeconds(0.5);
  EXPECT_FLOAT_EQ(music.volume, 1.0f);

  LoadScene(kBattle);
  player->RunSeconds(0.4);
  EXPECT_EQ(music.clip.get(), menuMusic);  // still fading the old clip out
  EXPECT_NEAR(music.volume, 0.5f, 0.03f);
  player->RunSeconds(0.5);
  EXPECT_EQ(music.clip.get(), battleMusic);
  // 0.9 s after the load the new clip is 0.1 s into its fade, at about 0.125.
  EXPECT_LT(music.volume, 0.2f);
  player->RunSeconds(1.0);
  EXPECT_FLOAT_EQ(music.volume, 1.0f);

  // A scene without music keeps the current one; a scene whose music plays does not restart it.
  const float before = music.time();
  LoadScene(kQuiet);
  LoadScene(kBattle);
  // Had the scene restarted its music, the volume would now be near 0.37, half a second into a
  // fade out.
  player->RunSeconds(0.5);
  EXPECT_EQ(music.clip.get(), battleMusic);
  EXPECT_FLOAT_EQ(music.volume, 1.0f);
  EXPECT_GT(music.time(), before);
}

TEST_F(AudioManagerTest, AZeroFadeSwapsWithinTheFrame) {
  AudioManager* manager = MakeManager();
  // Set after the manager woke, so the duration has to be read when a switch begins.
  manager->fadeDuration = 0.0f;
  SceneManager::LoadScene(kMenu);
  player->RunFrames(1);
  EXPECT_EQ(manager->musicSource->clip.get(), menuMusic);
  EXPECT_TRUE(manager->musicSource->isPlaying());
  EXPECT_FLOAT_EQ(manager->musicSource->volume, 1.0f);
}

// The second manager removes its own object, and its going must clear neither the shared instance
// nor the first one's scene and quit subscriptions.
TEST_F(AudioManagerTest, ASecondManagerLeavesTheFirstInCharge) {
  AudioManager* first = MakeManager("Audio A");
  AudioManager* second = MakeManager("Audio B");
  // The reference is taken while the object lives and turns empty once it is destroyed; the raw
  // pointer could not be asked.
  Ref<GameObject> secondObject = second->gameObject();
  player->RunFrames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(AudioManager::Instance.get(), first);
  first->fadeDuration = 0.0f;
  LoadScene(kBattle);
  EXPECT_EQ(first->musicSource->clip.get(), battleMusic);  // still subscribed
  int raised = 0;
  ExitHandler::BeforeQuit.Add([&] { ++raised; });
  ExitHandler::BeforeQuit.Invoke();
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(first->musicSource->isPlaying());  // and still silenced on quit
}

TEST_F(AudioManagerTest, QuittingStopsEverySourceAndPausesTheListener) {
  AudioManager* manager = MakeManager();
  LoadScene(kMenu);  // a switch is running
  // One second is 0.2 s into the fade in, so the music plays and the switch still runs when the
  // quit comes.
  player->RunSeconds(1.0);
  manager->PlayEffect(menuMusic);
  manager->PlayInterfaceSound(battleMusic);
  ASSERT_TRUE(manager->effectsSource->isPlaying());
  // The manager now holds a reference to a destroyed source. Quitting has to step over it, still
  // stop the interface source and raise no exception.
  Object::DestroyImmediate(manager->effectsSource->gameObject());  // one source is gone

  ExitHandler::BeforeQuit.Invoke();
  EXPECT_EQ(manager->runningCoroutineCount(), 0);
  EXPECT_FALSE(manager->musicSource->isPlaying());
  EXPECT_FALSE(manager->interfaceSource->isPlaying());
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(AudioManagerTest, OneShotsGoToTheirOwnSources) {
  AudioManager* manager = MakeManager();
  AudioRecord::Clear();
  manager->PlayEffect(menuMusic);
  manager->PlayInterfaceSound(battleMusic);
  manager->PlayEffect(nullptr);
  const auto played = AudioRecord::Entries();
  // Three calls but two records: the null clip is dropped without a trace.
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "menu");
  EXPECT_EQ(played[0].source, "Effects");
  EXPECT_TRUE(played[0].oneShot);
  EXPECT_EQ(played[1].clip, "battle");
  EXPECT_EQ(played[1].source, "Interface");
}

// Wired by hand because MakeManager would supply a library. With none set, the manager tries the
// path while waking and warns right there, before a scene is loaded. The mixer and two sources are
// also left unset and must add no warning of their own.
TEST_F(AudioManagerTest, AMissingLibraryWarnsOnceAndPlaysNoSceneMusic) {
  GameObject* root = GameObject::Create("Audio");
  root->SetActive(false);
  auto* manager = root->AddComponent<AudioManager>();
  manager->musicLibraryPath = "Audio/Nowhere";
  manager->musicSource = root->AddComponent<AudioSource>();
  root->SetActive(true);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_TRUE(log.Contains(LogType::Warning, "Audio/Nowhere"));
  LoadScene(kMenu);
  // Longer than the 1.6 s of a full switch, so a late start of music would be seen.
  player->RunSeconds(2.0);
  EXPECT_FALSE(manager->musicSource->clip);
}

}  // namespace
