/*
 * Checks the audio data that sources play through: mixers with their exposed parameters and group
 * tree, and clips with their sizes. The first tests build these objects in code; the later ones
 * write JSON assets to a resource folder, call Start and load them by path without the extension.
 * Refused input shows up in a false or null result and often in the log, so several tests clear or
 * count the log to tie a message to one input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/ResourceFolderTest.h"

using namespace engine;
using testing_support::PlayerTest;
using Strings = std::vector<std::string>;

namespace {

class MixerTest : public PlayerTest {};

TEST_F(MixerTest, ExposedParametersKeepDecibelsAndRefuseUnknownNames) {
  AudioMixer mixer("main");
  mixer.ExposeParameter("MusicVolume");
  // The 5 is there to be overwritten: a new parameter reads 0 dB, and a failed GetFloat below sets
  // the value to 0 too.
  float value = 5.0f;
  EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
  EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
  EXPECT_FLOAT_EQ(value, -80.0f);

  EXPECT_FALSE(mixer.SetFloat("musicvolume", -6.0f));  // names are exact
  value = 5.0f;
  EXPECT_FALSE(mixer.GetFloat("Nope", value));
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_EQ(log.Count(LogType::Warning), 0);

  // NaN is refused with a warning and the stored -80 stays, while the unknown names above fail
  // silently.
  EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
  EXPECT_FLOAT_EQ(value, -80.0f);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST_F(MixerTest, GroupsAreFoundBySubPath) {
  AudioMixer mixer("main");
  mixer.AddGroup("Music/Loud");
  mixer.AddGroup("Master/Effects");
  mixer.AddGroup("Interface");
  EXPECT_EQ(mixer.AddGroup("Music"), mixer.FindMatchingGroups("Master/Music")[0]);  // no second copy
  EXPECT_EQ(mixer.AddGroup("Music//Quiet"), nullptr);

  struct Case {
    const char* subPath;
    Strings paths;
  };
  // A sub-path matches whole, neighbouring parts anywhere in a group's path: "Music" also finds
  // Master/Music/Loud, but "Master/Loud" skips a part and "Mus" is only a piece of one, so both
  // find nothing.
  const std::vector<Case> cases = {
      {"", {"Master", "Master/Music", "Master/Music/Loud", "Master/Effects", "Master/Interface"}},
      {"Master", {"Master", "Master/Music", "Master/Music/Loud", "Master/Effects", "Master/Interface"}},
      {"Music", {"Master/Music", "Master/Music/Loud"}},
      {"Master/Effects", {"Master/Effects"}},
      {"Loud", {"Master/Music/Loud"}},
      {"Master/Loud", {}},
      {"Mus", {}},
  };
  for (const Case& c : cases) {
    Strings paths;
    for (AudioMixerGroup* g : mixer.FindMatchingGroups(c.subPath)) paths.push_back(g->path());
    EXPECT_EQ(paths, c.paths) << c.subPath;
  }
  AudioMixerGroup* loud = mixer.FindMatchingGroups("Loud")[0];
  EXPECT_EQ(loud->name, "Loud");
  EXPECT_EQ(loud->audioMixer(), &mixer);
}

TEST_F(MixerTest, ClipsNeedSensibleSizes) {
  // Samples are counted per channel: 22050 / 44100 = 0.5 seconds, whatever the two channels.
  AudioClip* clip = AudioClip::Create("tune", 22050, 2, 44100);
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_NE(AudioClip::Create("empty", 0, 1, 8000), nullptr);
  struct Case {
    int samples, channels, frequency;
  };
  // Each row spoils one value and leaves the other two usable, so its single error can be put down
  // to that value.
  for (const Case& c :
       {Case{-1, 1, 44100}, Case{100, 0, 44100}, Case{100, 9, 44100}, Case{100, 1, 0}, Case{100, 1, 1000000}}) {
    log.Clear();
    EXPECT_EQ(AudioClip::Create("bad", c.samples, c.channels, c.frequency), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1);
  }
}

using AudioAssetFiles = testing_support::ResourceFolderTest;

TEST_F(AudioAssetFiles, ClipsAndMixersLoadFromTheirFiles) {
  // The length is turned into samples: 2.5 x 48000 = 120000. The click gives only samples, and its
  // 0.01 seconds show that the frequency falls back to 44100.
  Write("Audio/theme.json",
        R"({"type": "AudioClip", "fields": {"length": 2.5, "frequency": 48000, "channels": 2}})");
  Write("Audio/click.json", R"({"type": "AudioClip", "fields": {"samples": 441}})");
  Write("Audio/main.json", R"({"type": "AudioMixer", "fields": {"groups": ["Music", "Effects"],
        "parameters": {"MusicVolume": -6.5, "EffectsVolume": 0}}})");
  Start();
  auto* theme = Resources::Load<AudioClip>("Audio/theme");
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->name, "theme");
  EXPECT_EQ(theme->samples(), 120000);
  EXPECT_FLOAT_EQ(theme->length(), 2.5f);
  auto* click = Resources::Load<AudioClip>("Audio/click");
  ASSERT_NE(click, nullptr);
  EXPECT_FLOAT_EQ(click->length(), 0.01f);
  auto* mixer = Resources::Load<AudioMixer>("Audio/main");
  ASSERT_NE(mixer, nullptr);
  float value = 0;
  EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
  EXPECT_FLOAT_EQ(value, -6.5f);
  EXPECT_EQ(mixer->FindMatchingGroups("Effects").size(), 1u);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(AudioAssetFiles, BrokenFilesLoadNothingAndNameTheField) {
  struct Case {
    const char* type;
    const char* fields;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"AudioClip", R"({"length": -2})", "'length'"},
      {"AudioClip", R"({"length": 1e12})", "'length'"},
      {"AudioClip", R"({"samples": 1.5})", "'samples'"},
      {"AudioClip", R"({"channels": 0})", "'channels'"},
      {"AudioClip", R"({"frequency": "high"})", "'frequency'"},
      {"AudioMixer", R"({"groups": "Music"})", "'groups'"},
      {"AudioMixer", R"({"groups": ["a//b"]})", "empty part"},
      {"AudioMixer", R"({"parameters": {"Volume": "loud"}})", "'Volume'"},
      {"AudioMixer", R"({"parameters": [1]})", "'parameters'"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i)
    Write("Audio/b" + std::to_string(i) + ".json",
          std::string(R"({"type": ")") + cases[i].type + R"(", "fields": )" + cases[i].fields + "}");
  Start();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Cleared for each row, so the error found below comes from this row's file.
    log.Clear();
    // Loading as Object rules out a null that comes merely from asking for the wrong type.
    EXPECT_EQ(Resources::Load<Object>("Audio/b" + std::to_string(i)), nullptr) << cases[i].fields;
    EXPECT_TRUE(log.Contains(LogType::Error, cases[i].error)) << cases[i].fields;
  }
}

}  // namespace
