/*
 * Writes JSON and PNG assets into a temporary resources folder, loads them through Resources, and
 * checks the clips, controllers and sprite tracks that come out. Each test writes its files first
 * and calls Start() before the first load. Good files are followed through to an Animator, whose
 * events land in a StepSink as an ordered list of calls. Bad files are judged by what the log
 * holds: a malformed field is an error, while a reference to something absent is only a warning
 * and the asset around it still loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/render/ImageCodec.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/ResourceFolderTest.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

// Records the animation events it receives, in order, so one comparison checks which handlers ran,
// how often and in what sequence.
class StepSink : public MonoBehaviour {
 public:
  Strings calls;
  // A null argument is recorded as "none", so an event whose reference did not resolve can be told
  // apart from one that never fired.
  void OnStep(Object* step) { calls.push_back(step ? step->name : "none"); }
  void Tick() { calls.push_back("tick"); }
  // The names listed here are the ones the clips' functionName fields use to reach this component.
  ENGINE_MESSAGES(StepSink, MonoBehaviour, ENGINE_MESSAGE(OnStep), ENGINE_MESSAGE(Tick))
};

// A player whose resources folder holds the given files.
using AnimAssetFiles = testing_support::ResourceFolderTest;

// Covers the reference forms: a clip by path, a clip written inline in its state, an event's
// object by path and a controller wrapped by an override.
TEST_F(AnimAssetFiles, ControllersAndClipsLoadFromTheirFiles) {
  Write("Anim/Clips/idle.json", R"({"type": "AnimationClip", "fields": {"length": 0.5, "loop": true,
        "events": [{"time": 0.25, "functionName": "Tick"}]}})");
  Write("Anim/Steps/step_a.json", R"({"type": "AnimationClip", "fields": {"length": 2}})");
  // The default state is deliberately the second one, so picking the first state regardless of
  // defaultState would fail below.
  Write("Anim/Looks.json", R"({"type": "AnimatorController", "fields": {
        "defaultState": "hair_01",
        "states": [{"name": "idle", "clip": "Anim/Clips/idle", "speed": 2},
                   {"name": "hair_01", "clip": {"length": 1, "wrapMode": "ClampForever",
                    "events": [{"time": 0, "functionName": "OnStep", "objectReference": "Anim/Steps/step_a"}]}}]}})");
  Write("Anim/Layered.json", R"({"type": "AnimatorController", "fields": {"layers": [
        {"name": "Body", "states": [{"name": "stand"}]},
        {"name": "Face", "states": [{"name": "blink", "clip": "Anim/Clips/idle"}]}]}})");
  Write("Anim/LooksOverride.json", R"({"type": "AnimatorOverrideController", "fields": {
        "controller": "Anim/Looks", "overrides": {"idle": {"name": "fast_idle", "length": 0.25}}}})");
  Start();

  // Loaded through the base type, so the cast also proves which concrete controller the file's
  // "type" produced.
  auto* looks = dynamic_cast<AnimatorController*>(Resources::Load<RuntimeAnimatorController>("Anim/Looks"));
  ASSERT_NE(looks, nullptr);
  ASSERT_EQ(looks->layers().size(), 1u);
  EXPECT_EQ(looks->layers()[0].name, "Base Layer");
  EXPECT_EQ(looks->layers()[0].states[looks->layers()[0].defaultState].name, "hair_01");
  EXPECT_FLOAT_EQ(looks->layers()[0].states[0].speed, 2.0f);
  // Comparing pointers shows that the state holds the same clip a direct load returns, not a
  // second copy.
  EXPECT_EQ(looks->layers()[0].states[0].motion.get(), Resources::Load<AnimationClip>("Anim/Clips/idle"));
  AnimationClip* inlineClip = looks->layers()[0].states[1].motion.get();
  ASSERT_NE(inlineClip, nullptr);
  EXPECT_EQ(inlineClip->name, "hair_01");  // named after its state
  EXPECT_EQ(inlineClip->wrapMode, WrapMode::ClampForever);

  GameObject* go = GameObject::Create("look");
  auto* sink = go->AddComponent<StepSink>();
  auto* animator = go->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(looks);
  // A step of zero seconds is enough, because the event sits at time 0 of hair_01's clip.
  animator->Update(0.0f);  // the default state's event carries the referenced asset
  animator->Play("idle", 0, 0.0f);
  // 0.125 s at speed 2 advances the clip by 0.25 s, exactly the time of the Tick event.
  animator->Update(0.125f);  // at speed 2 that reaches the idle clip's event
  EXPECT_EQ(sink->calls, (Strings{"step_a", "tick"}));

  auto* layered = dynamic_cast<AnimatorController*>(Resources::Load<RuntimeAnimatorController>("Anim/Layered"));
  ASSERT_NE(layered, nullptr);
  ASSERT_EQ(layered->layers().size(), 2u);
  // The hash is taken over the layer name, a dot and the state name; the result is an index within
  // that layer, so both lookups give 0.
  EXPECT_EQ(layered->FindState(1, Animator::StringToHash("Face.blink")), 0);
  EXPECT_EQ(layered->FindState(0, Animator::StringToHash("Body.stand")), 0);

  auto* over = Resources::Load<AnimatorOverrideController>("Anim/LooksOverride");
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->rootController(), looks);
  ASSERT_NE(over->GetClip("idle"), nullptr);
  EXPECT_EQ(over->GetClip("idle")->name, "fast_idle");
  EXPECT_EQ(log.Count(LogType::Error), 0);
  EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// Of the nine entries two survive. Entries 2 and 3 name sprites that cannot be loaded and warn;
// entries 4 to 8 are malformed and give the five errors.
TEST_F(AnimAssetFiles, SpriteTracksKeepTheKeysThatNameASprite) {
  // Four bytes for each of the 2 x 2 pixels, 16 in all.
  const std::vector<uint8_t> pixels(4 * 2 * 2, 255);
  const std::vector<uint8_t> png = detail::EncodePng(2, 2, pixels.data());
  // Building the string from iterators keeps the zero bytes inside the PNG data, where a C string
  // would stop at the first.
  for (const char* name : {"Art/a.png", "Art/b.png"}) Write(name, std::string(png.begin(), png.end()));
  Write("Anim/frames.json", R"({"type": "AnimationClip", "fields": {"name": "frames", "loop": true, "sprites": [
        {"time": 0.5, "sprite": "Art/b"}, {"time": 0, "sprite": "Art/a"}, {"time": 0.2, "sprite": "Art/gone"},
        {"time": 0.3, "sprite": "../Art/a"}, {"time": -1, "sprite": "Art/a"}, {"time": "soon", "sprite": "Art/a"},
        7, {"time": 0.3}, {"time": 0.3, "sprite": 5}]}})");
  Start();
  auto* clip = Resources::Load<AnimationClip>("Anim/frames");
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->spriteKeyframes().size(), 2u);
  // The file lists the key at 0.5 first, so finding Art/a at index 0 shows that the keys are
  // sorted by time.
  EXPECT_EQ(clip->spriteKeyframes()[0].sprite.get(), Resources::Load<Sprite>("Art/a"));
  EXPECT_EQ(clip->spriteKeyframes()[1].sprite.get(), Resources::Load<Sprite>("Art/b"));
  EXPECT_FLOAT_EQ(clip->spriteKeyframes()[1].time, 0.5f);
  EXPECT_TRUE(log.Contains(LogType::Warning, "'Art/gone'"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "'../Art/a'"));
  EXPECT_EQ(log.Count(LogType::Error), 5);
  // Key numbers in messages count from 0: key 4 is the one with time -1.
  for (const char* what : {"sprite key 4 of clip 'frames'", "'time'", "must be an object", "'sprite'"})
    EXPECT_TRUE(log.Contains(LogType::Error, what)) << what;
}

// One bad field rejects the whole asset, and the error must contain the text in the case's last
// column.
TEST_F(AnimAssetFiles, BrokenFilesLoadNothingAndNameTheField) {
  struct Case {
    const char* type;
    const char* fields;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"AnimationClip", R"({"length": -1})", "'length'"},
      {"AnimationClip", R"({"wrapMode": "Sometimes"})", "'wrapMode'"},
      {"AnimationClip", R"({"events": [{"time": "soon"}]})", "'time'"},
      {"AnimationClip", R"({"events": [{"intParameter": 99999999999}]})", "'intParameter'"},
      {"AnimationClip", R"({"frameRate": 0})", "'frameRate'"},
      {"AnimationClip", R"({"sprites": {"time": 0}})", "'sprites'"},
      {"AnimatorController", R"({"states": {"idle": 1}})", "'states'"},
      {"AnimatorController", R"({"states": [{"name": "idle", "speed": "fast"}]})", "'speed'"},
      {"AnimatorController", R"({"states": [{"name": "idle", "clip": 7}]})", "resource path or a clip"},
      {"AnimatorController", R"({"states": [{"clip": "x"}]})", "'name'"},
      {"AnimatorController", R"({"layers": []})", "'layers'"},
      {"AnimatorOverrideController", R"({"overrides": ["a"]})", "'overrides'"},
      {"AnimationClip", "[1]", "not a JSON object"},
      {"AnimatorController", "5", "not a JSON object"},
  };
  // The fields text is pasted in unquoted, so the last two cases put an array and a number where
  // an object belongs.
  for (std::size_t i = 0; i < cases.size(); ++i)
    Write("Broken/b" + std::to_string(i) + ".json",
          std::string(R"({"type": ")") + cases[i].type + R"(", "fields": )" + cases[i].fields + "}");
  Start();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Cleared for each case, so an error left by an earlier file cannot satisfy this check.
    log.Clear();
    // Asking for the base type Object means a null result cannot come from a mismatch between the
    // requested and the stored type.
    EXPECT_EQ(Resources::Load<Object>("Broken/b" + std::to_string(i)), nullptr) << cases[i].fields;
    EXPECT_TRUE(log.Contains(LogType::Error, cases[i].error)) << cases[i].fields;
  }
}

TEST_F(AnimAssetFiles, MissingReferencesWarnAndLeaveTheSlotEmpty) {
  Write("Anim/Lonely.json", R"({"type": "AnimatorController", "fields": {
        "states": [{"name": "idle", "clip": "Anim/Clips/gone"}]}})");
  Write("Anim/Orphan.json", R"({"type": "AnimatorOverrideController", "fields": {"controller": "Anim/Nothing"}})");
  Write("Anim/Pointer.json", R"({"type": "AnimationClip", "fields": {
        "events": [{"functionName": "OnStep", "objectReference": "Anim/Steps/gone"}]}})");
  Start();
  auto* lonely = Resources::Load<AnimatorController>("Anim/Lonely");
  ASSERT_NE(lonely, nullptr);
  EXPECT_EQ(lonely->layers()[0].states[0].motion.get(), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Warning, "Anim/Clips/gone"));
  auto* orphan = Resources::Load<AnimatorOverrideController>("Anim/Orphan");
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(orphan->rootController(), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Warning, "Anim/Nothing"));

  // A controller built in code can play a clip loaded from a file; its single state is the one
  // that starts.
  auto* controller = NewObject<AnimatorController>("c");
  controller->AddState("s", Resources::Load<AnimationClip>("Anim/Pointer"));
  GameObject* go = GameObject::Create("look");
  auto* sink = go->AddComponent<StepSink>();
  auto* animator = go->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(controller);
  // The event in Pointer.json gives no time and fires on this zero step, so a missing time counts
  // as 0.
  animator->Update(0.0f);
  // The event is still delivered when its reference is missing, with a null argument.
  EXPECT_EQ(sink->calls, Strings{"none"});
  EXPECT_TRUE(log.Contains(LogType::Warning, "Anim/Steps/gone"));
}

}  // namespace
