/*
 * Starts sounds on sources, runs a set number of quarter-second frames, then checks whether the
 * source still plays and how far it has got. Playback moves with the frames, so an expected time
 * is frames times 0.25 times the size of the pitch. What was started is read back from
 * AudioRecord, which keeps clip, source, group, volume and frame, and misuse is seen through the
 * warnings in the fixture's log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using testing_support::PlayerTest;

namespace {

// Frames of a quarter second and clips of whole sample counts at 1000 Hz keep the sums exact.
class AudioTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    player->deterministicClock()->SetFrameSeconds(0.25);
  }
  // The cast drops any fraction of a sample: 0.5 seconds become 500 samples, one channel, at 1000
  // Hz.
  static AudioClip* Clip(const std::string& name, float seconds) {
    return AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
  }
  AudioSource* Source(const std::string& name = "speaker") {
    return GameObject::Create(name)->AddComponent<AudioSource>();
  }
};

TEST_F(AudioTest, SourcesStartLoopAndEndWithFrames) {
  struct Case {
    const char* what;
    bool loop;
    float pitch;
    int frames;
    bool playing;
    float time;
  };
  // The loop row runs 6 x 0.25 = 1.5 seconds of a one-second clip and so stands at 0.5. Pitch 2
  // covers the whole clip in two frames, and a source that ends goes back to time 0. Pitch -0.5
  // gives 2 x 0.25 x 0.5 = 0.25, forwards.
  const std::vector<Case> cases = {
      {"part way", false, 1, 3, true, 0.75f},
      {"ends at its length", false, 1, 4, false, 0.0f},
      {"a loop wraps", true, 1, 6, true, 0.5f},
      {"pitch 2 ends sooner", false, 2, 2, false, 0.0f},
      {"negative pitch plays at its size", false, -0.5f, 2, true, 0.25f},
  };
  for (const Case& c : cases) {
    AudioSource* source = Source();
    source->clip = Clip("tune", 1.0f);
    source->loop = c.loop;
    source->pitch = c.pitch;
    source->Play();
    EXPECT_TRUE(source->isPlaying()) << c.what;
    player->RunFrames(c.frames);
    EXPECT_EQ(source->isPlaying(), c.playing) << c.what;
    EXPECT_FLOAT_EQ(source->time(), c.time) << c.what;
    Object::DestroyImmediate(source->gameObject());
  }
}

TEST_F(AudioTest, AudioRunsOnRealTimeAndStopsForTheListenersPause) {
  AudioSource* source = Source();
  source->clip = Clip("tune", 1.0f);
  source->Play();
  Time::SetTimeScale(0.0f);
  player->Frame();
  EXPECT_FLOAT_EQ(source->time(), 0.25f);

  AudioListener::SetPause(true);
  player->RunFrames(2);
  // The listener's pause holds the position but leaves isPlaying true; the source's own Pause
  // further down makes it false.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  AudioListener::SetPause(false);

  source->Pause();
  player->Frame();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->UnPause();
  player->Frame();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.5f);

  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  source->SetTime(0.5f);  // while stopped: where the next Play starts
  source->Play();
  player->Frame();
  EXPECT_FLOAT_EQ(source->time(), 0.75f);
}

TEST_F(AudioTest, OneShotsPlayBesideTheClipOnTheirOwnClocks) {
  AudioMixer* mixer = NewObject<AudioMixer>("main");
  AudioSource* source = Source("effects");
  source->volume = 0.5f;
  source->outputAudioMixerGroup = mixer->AddGroup("Effects");
  // The recorded volume is the source's times the shot's scale: 0.5 x 0.5 = 0.25 here, and 0.5 for
  // the boom, which gives no scale.
  source->PlayOneShot(Clip("click", 0.5f), 0.5f);
  player->Frame();
  source->PlayOneShot(Clip("boom", 0.5f));
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->playingOneShotCount(), 2);
  player->Frame();
  EXPECT_EQ(source->playingOneShotCount(), 1);  // the click has played its half second
  // time() follows the source's own clip, which is not set here, so one-shots leave it at 0.
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  player->Frame();
  EXPECT_FALSE(source->isPlaying());

  const std::vector<AudioPlayRecord> record = AudioRecord::Entries();
  ASSERT_EQ(record.size(), 2u);
  EXPECT_EQ(record[0].clip, "click");
  EXPECT_EQ(record[0].source, "effects");
  EXPECT_EQ(record[0].group, "Master/Effects");
  EXPECT_FLOAT_EQ(record[0].volume, 0.25f);
  EXPECT_TRUE(record[0].oneShot);
  EXPECT_EQ(record[0].frame, 0);
  EXPECT_EQ(record[1].frame, 1);
  EXPECT_FLOAT_EQ(record[1].volume, 0.5f);

  source->PlayOneShot(Clip("again", 1.0f));
  source->Stop();
  EXPECT_EQ(source->playingOneShotCount(), 0);
  source->PlayOneShot(nullptr);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST_F(AudioTest, ChangingTheClipOrDisablingStopsAndPlayOnAwakeRestarts) {
  AudioSource* source = Source();
  source->clip = Clip("first", 1.0f);
  source->Play();
  source->clip = Clip("second", 1.0f);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  // Play on a disabled source only warns and leaves no record, which is why "second" is listed
  // twice below and not three times.
  source->Play();
  EXPECT_TRUE(log.Contains(LogType::Warning, "disabled"));
  source->SetEnabled(true);  // playOnAwake
  EXPECT_TRUE(source->isPlaying());

  std::vector<std::string> started;
  for (const AudioPlayRecord& r : AudioRecord::Entries()) started.push_back(r.clip);
  EXPECT_EQ(started, (std::vector<std::string>{"first", "second", "second"}));
  AudioRecord::Clear();
  EXPECT_TRUE(AudioRecord::Entries().empty());
}

TEST_F(AudioTest, PlayClipAtPointCleansUpAfterTheClip) {
  AudioSource::PlayClipAtPoint(Clip("hover", 0.5f), Vector3(1, 2, 3), 0.8f);
  // The Ref turns false once the object is destroyed, so it can be tested after the frames that
  // end the half-second clip.
  Ref<GameObject> temporary = GameObject::Find("One shot audio");
  ASSERT_TRUE(temporary);
  EXPECT_EQ(temporary->transform()->position(), Vector3(1, 2, 3));
  ASSERT_EQ(AudioRecord::Entries().size(), 1u);
  EXPECT_FLOAT_EQ(AudioRecord::Entries()[0].volume, 0.8f);
  player->Frame();
  EXPECT_TRUE(temporary);
  player->Frame();
  EXPECT_FALSE(temporary);

  AudioSource::PlayClipAtPoint(nullptr, Vector3::zero());
  EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
}

}  // namespace
