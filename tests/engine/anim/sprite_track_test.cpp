#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/RenderScene.h"

using namespace engine;
using testing_support::PlayerTest;

namespace {

class SpriteTrackTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    still = Named("still");
    a = Named("a");
    b = Named("b");
    c = Named("c");
    GameObject* go = GameObject::Create("aura");
    renderer = go->AddComponent<SpriteRenderer>();
    renderer->sprite = still;
    animator = go->AddComponent<Animator>();
  }
  static Sprite* Named(const std::string& name) {
    Sprite* sprite = testing_support::SolidSprite(1, 1, Color32(9, 9, 9, 255));
    sprite->name = name;
    return sprite;
  }
  // A 1 s clip showing a from 0, b from 0.5 (keys given out of order: the clip sorts them).
  AnimationClip* TwoFrames(const std::string& name, WrapMode mode) {
    auto* clip = NewObject<AnimationClip>(name, 1.0f, mode);
    clip->SetSpriteKeyframes({{0.5f, Ref<Sprite>(b)}, {0.0f, Ref<Sprite>(a)}});
    return clip;
  }
  std::string Shown() const { return renderer->sprite ? renderer->sprite->name : "none"; }

  Sprite* still = nullptr;
  Sprite* a = nullptr;
  Sprite* b = nullptr;
  Sprite* c = nullptr;
  SpriteRenderer* renderer = nullptr;
  Animator* animator = nullptr;
};

TEST_F(SpriteTrackTest, ShowsTheLastKeyAtOrBeforeTheClipTime) {
  struct Step {
    float delta;
    const char* loop;  // shown by a looping clip after the step
    const char* once;  // shown by a clip that plays once
  };
  // Clip time after each step: 0, 0.25, 0.5, 0.99, 1.2, 1.5, 3.6.
  const std::vector<Step> steps = {{0.0f, "a", "a"},  {0.25f, "a", "a"}, {0.25f, "b", "b"}, {0.49f, "b", "b"},
                                   {0.21f, "a", "b"}, {0.3f, "b", "b"},  {2.1f, "b", "b"}};
  for (WrapMode mode : {WrapMode::Loop, WrapMode::Once}) {
    auto* controller = NewObject<AnimatorController>("c");
    controller->AddState("play", TwoFrames("frames", mode));
    animator->SetRuntimeAnimatorController(controller);
    animator->Play("play", 0, 0.0f);
    float time = 0;
    for (const Step& step : steps) {
      animator->Update(step.delta);
      time += step.delta;
      EXPECT_EQ(Shown(), mode == WrapMode::Loop ? step.loop : step.once) << "at " << time;
    }
  }
}

TEST_F(SpriteTrackTest, TheFirstKeyShowsAtOnceWhenTheStateStarts) {
  auto* controller = NewObject<AnimatorController>("c");
  auto* late = NewObject<AnimationClip>("late", 1.0f, WrapMode::Loop);
  late->AddSpriteKeyframe(0.75f, c);  // before its first key, a clip shows that key
  late->AddSpriteKeyframe(0.25f, b);
  controller->AddState("idle", TwoFrames("idle", WrapMode::Loop));
  controller->AddState("late", late);

  // Setting the controller rebinds, which starts the default state at 0.
  animator->SetRuntimeAnimatorController(controller);
  EXPECT_EQ(Shown(), "a");
  animator->Play("late", 0, 0.0f);
  EXPECT_EQ(Shown(), "a") << "Play alone samples nothing";
  animator->Update(0.0f);
  EXPECT_EQ(Shown(), "b");
  animator->Update(0.8f);
  EXPECT_EQ(Shown(), "c");
  animator->Rebind();
  EXPECT_EQ(Shown(), "a");

  // The player samples every frame, from the first.
  renderer->sprite = still;
  animator->Play("late", 0, 0.8f);
  player->Frame();
  EXPECT_EQ(Shown(), "c");
}

TEST_F(SpriteTrackTest, AClipWithoutATrackLeavesTheSpriteAlone) {
  auto* controller = NewObject<AnimatorController>("c");
  controller->AddState("plain", NewObject<AnimationClip>("plain", 1.0f, WrapMode::Loop));
  controller->AddState("frames", TwoFrames("frames", WrapMode::Loop));
  animator->SetRuntimeAnimatorController(controller);
  animator->Update(0.0f);
  player->Frame();
  EXPECT_EQ(Shown(), "still");

  animator->Play("frames", 0, 0.6f);
  animator->Update(0.0f);
  animator->Play("plain");
  animator->Update(0.5f);
  EXPECT_EQ(Shown(), "b") << "the last key shown stays";

  // An object with no renderer plays its track without harm.
  GameObject* bare = GameObject::Create("bare");
  auto* other = bare->AddComponent<Animator>();
  other->SetRuntimeAnimatorController(controller);
  other->Play("frames");
  other->Update(0.7f);
  EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Warning), 0);
}

TEST_F(SpriteTrackTest, AnOverrideClipBringsItsTrack) {
  auto* controller = NewObject<AnimatorController>("c");
  controller->AddState("act", NewObject<AnimationClip>("placeholder", 1.0f, WrapMode::Loop));
  auto* over = NewObject<AnimatorOverrideController>(controller);
  over->SetClip("placeholder", TwoFrames("frames", WrapMode::Loop));
  animator->SetRuntimeAnimatorController(over);
  animator->Update(0.5f);
  EXPECT_EQ(Shown(), "b");

  // Without the override the placeholder plays, and it has no track.
  renderer->sprite = still;
  over->SetClip("placeholder", nullptr);
  animator->Update(0.25f);
  EXPECT_EQ(Shown(), "still");

  // A destroyed key sprite shows none.
  over->SetClip("placeholder", TwoFrames("frames", WrapMode::Loop));
  Object::DestroyImmediate(a);
  animator->Rebind();
  EXPECT_EQ(Shown(), "none");
}

}  // namespace
