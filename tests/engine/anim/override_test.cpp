/*
 * Checks that an AnimatorOverrideController swaps clips by the name of the original clip while the
 * wrapped controller stays unchanged. Every test starts from a base controller with the states
 * "idle" and "act"; "act" holds the placeholder clip that gets overridden. Clips from HitClip send
 * their own name to a HitSink when played, so the recorded hits tell which clip really ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using testing_support::PlayerTest;
using Strings = std::vector<std::string>;

namespace {

// Collects the string each OnHit event carries, which HitClip sets to the clip's name.
class HitSink : public MonoBehaviour {
 public:
  Strings hits;
  void OnHit(std::string clip) { hits.push_back(clip); }
  ENGINE_MESSAGES(HitSink, MonoBehaviour, ENGINE_MESSAGE(OnHit))
};

// A clip whose one event, halfway, reports the clip's name.
AnimationClip* HitClip(const std::string& name) {
  auto* clip = NewObject<AnimationClip>(name, 0.5f);
  AnimationEvent hit;
  hit.time = 0.25f;
  hit.functionName = "OnHit";
  hit.stringParameter = name;
  clip->AddEvent(hit);
  return clip;
}

Strings Names(const std::vector<AnimationClip*>& clips) {
  Strings names;
  for (AnimationClip* c : clips) names.push_back(c ? c->name : "null");
  return names;
}

class OverrideTest : public PlayerTest {
 protected:
  // The base fixture is set up first, before any objects are created. The order of AddState also
  // matters: idle then act is the order the clip lists are compared in.
  void SetUp() override {
    PlayerTest::SetUp();
    placeholder = HitClip("placeholder");
    base = NewObject<AnimatorController>("unit");
    base->AddState("idle", NewObject<AnimationClip>("idle", 1.0f, WrapMode::Loop));
    base->AddState("act", placeholder);
    GameObject* go = GameObject::Create("unit");
    sink = go->AddComponent<HitSink>();
    animator = go->AddComponent<Animator>();
  }
  // Plays the "act" state from its start, as the clip helper does, and runs it through its event.
  void PlayAct() {
    // The three steps enter the state without a blend, settle it at time 0, then advance 0.25 s,
    // which is exactly where HitClip puts its event.
    animator->CrossFade(Animator::StringToHash("act"), 0.0f, 0, 0.0f, 0.0f);
    animator->Update(0.0f);
    animator->Update(0.25f);
  }

  AnimationClip* placeholder = nullptr;
  AnimatorController* base = nullptr;
  HitSink* sink = nullptr;
  Animator* animator = nullptr;
};

TEST_F(OverrideTest, TheAnimatorPlaysTheOverridingClip) {
  auto* over = NewObject<AnimatorOverrideController>(base);
  animator->SetRuntimeAnimatorController(over);
  // The subscript yields a proxy that also accepts assignment, so the cast is needed to read it as
  // a clip pointer.
  EXPECT_EQ(static_cast<AnimationClip*>((*over)["placeholder"]), placeholder);  // no override yet

  AnimationClip* slash = HitClip("slash");
  (*over)["placeholder"] = slash;
  EXPECT_EQ(over->GetClip("placeholder"), slash);
  EXPECT_EQ(Names(over->animationClips()), (Strings{"idle", "slash"}));
  // The override lives in the wrapper alone; the base still lists its own clip.
  EXPECT_EQ(Names(base->animationClips()), (Strings{"idle", "placeholder"}));
  PlayAct();
  EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0)[0].clip, slash);

  // A second entry in the same frame replaces the first without a blend.
  over->SetClip("placeholder", HitClip("kick"));
  PlayAct();
  over->SetClip("placeholder", nullptr);  // back to the controller's own clip
  PlayAct();
  EXPECT_EQ(sink->hits, (Strings{"slash", "kick", "placeholder"}));
  EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(OverrideTest, WrappingAnOverrideSeesItsClipsUnlessItOverridesThem) {
  auto* inner = NewObject<AnimatorOverrideController>(base);
  AnimationClip* slash = HitClip("slash");
  inner->SetClip("placeholder", slash);
  auto* outer = NewObject<AnimatorOverrideController>(inner);
  EXPECT_EQ(outer->GetClip("placeholder"), slash);
  // The root is found through both wrappers, not just one level down.
  EXPECT_EQ(outer->rootController(), base);

  AnimationClip* kick = HitClip("kick");
  outer->SetClip("placeholder", kick);
  // Overriding in the outer wrapper does not reach into the inner one.
  EXPECT_EQ(inner->GetClip("placeholder"), slash);
  animator->SetRuntimeAnimatorController(outer);
  PlayAct();
  EXPECT_EQ(sink->hits, Strings{"kick"});

  // A destroyed override falls back to what lies beneath.
  Object::DestroyImmediate(kick);
  EXPECT_EQ(outer->GetClip("placeholder"), slash);

  // outer already wraps inner, so accepting this would close a loop. The call is refused with a
  // warning and inner keeps its base.
  inner->SetRuntimeAnimatorController(outer);  // would wrap itself
  EXPECT_TRUE(log.Contains(LogType::Warning, "cannot wrap"));
  EXPECT_EQ(inner->runtimeAnimatorController(), base);
}

TEST_F(OverrideTest, OverridesListAndApplyByOriginalClip) {
  auto* over = NewObject<AnimatorOverrideController>(base);
  AnimationClip* slash = HitClip("slash");
  over->SetClip("placeholder", slash);
  std::vector<AnimatorOverrideController::ClipOverride> overrides;
  over->GetOverrides(overrides);
  ASSERT_EQ(overrides.size(), 2u);
  // An original without an override is still listed, paired with null.
  EXPECT_EQ(overrides[0], (AnimatorOverrideController::ClipOverride{base->originalClips()[0], nullptr}));
  EXPECT_EQ(overrides[1], (AnimatorOverrideController::ClipOverride{placeholder, slash}));
  // Counts the clips that can be overridden, not those that are: two here, with only one replaced.
  EXPECT_EQ(over->overridesCount(), 2);

  auto* copy = NewObject<AnimatorOverrideController>(base);
  overrides.emplace_back(HitClip("stranger"), slash);
  copy->ApplyOverrides(overrides);
  EXPECT_EQ(copy->GetClip("placeholder"), slash);
  // The null entry for idle adds no warning; the one counted is for the stranger pair.
  EXPECT_EQ(log.Count(LogType::Warning), 1);  // the stranger is no clip of the states

  EXPECT_EQ(copy->GetClip("nope"), nullptr);
  copy->SetClip("nope", slash);
  // One warning from ApplyOverrides, one from reading "nope" and one from setting it.
  EXPECT_EQ(log.Count(LogType::Warning), 3);

  // Wrapping nothing is allowed: no clips, no root, and an Animator given it has no layers.
  auto* empty = NewObject<AnimatorOverrideController>();
  EXPECT_EQ(empty->rootController(), nullptr);
  EXPECT_TRUE(empty->animationClips().empty());
  animator->SetRuntimeAnimatorController(empty);
  EXPECT_EQ(animator->layerCount(), 0);
}

}  // namespace
