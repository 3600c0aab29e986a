/*
 * Drives ClipOverrideAnimator on a small unit built in code and checks which clip plays, where the
 * target object moves and what the owner is told. MakeUnit creates a body and a visual child,
 * gives their animators controllers whose step state holds a placeholder clip, and binds the
 * component to the owner. Tests then hand ClipEntry objects to PlayTimed, directly or through
 * animation events, and read the animators, the positions and the lengths the owner recorded.
 * Tests that rely on events advance the player's clock themselves. The last fixture loads entries
 * from JSON files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "tessivane/appearance/ClipOverrideAnimator.h"
#include "tessivane/appearance/ClipOverrideTexts.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/TemporaryFolder.h"

using namespace engine;
using tessivane::appearance::ClipAnimationOwner;
using tessivane::appearance::ClipEntry;
using tessivane::appearance::ClipFinishListener;
using tessivane::appearance::ClipLengthListener;
using tessivane::appearance::ClipOverrideAnimator;
using tessivane::appearance::kPlaceholderClipName;
using tessivane::appearance::kStepStateName;

namespace {

// The key of every clip swap here: SetClip and GetClip on an override controller find the step's
// clip under this name.
const std::string kPlaceholder(kPlaceholderClipName);

// A unit of our own: a body object with the primary animator and a visual child with the secondary
// one. Listens to clip lengths.
class TestOwner : public MonoBehaviour, public ClipAnimationOwner, public ClipLengthListener {
 public:
  int kind = 0;
  Vector2 base;
  // The getters return these as plain pointers, so a reference that is null, as one test makes
  // secondaryObject, reaches the component as a null pointer.
  Ref<Animator> primary;
  Ref<Animator> secondary;
  Ref<GameObject> primaryObject;
  Ref<GameObject> secondaryObject;
  // One length for each clip reported, in order, so the size also tells how many entries got past
  // the component's checks.
  std::vector<float> lengths;

  int GetKind() const override { return kind; }
  Animator* GetPrimaryAnimator() const override { return primary.get(); }
  Animator* GetSecondaryAnimator() const override { return secondary.get(); }
  GameObject* GetPrimaryObject() const override { return primaryObject.get(); }
  GameObject* GetSecondaryObject() const override { return secondaryObject.get(); }
  Vector2 GetBasePosition() const override { return base; }
  void OnClipStarted(float lengthSeconds) override { lengths.push_back(lengthSeconds); }
};

// An owner that takes over at the end of a clip, as the battle's unit actor does.
class FinishingOwner : public TestOwner, public ClipFinishListener {
 public:
  int finished = 0;
  void OnAnimationFinished() override { ++finished; }
};

AnimationClip* Clip(const std::string& name, float length = 1.0f) {
  // The clip does not loop, so an event at its end fires once for each time it is played.
  return NewObject<AnimationClip>(name, length, WrapMode::Once);
}

AnimationEvent EventAt(float time, const std::string& method, Object* reference = nullptr) {
  AnimationEvent e;
  e.time = time;
  // The method is found by name on the animated object. The object reference is how an event
  // carries the next ClipEntry of a chain.
  e.functionName = method;
  e.objectReferenceParameter = reference;
  return e;
}

// A unit controller: an idle state and the step state that plays the placeholder clip.
AnimatorController* UnitController(const std::string& name) {
  auto* controller = NewObject<AnimatorController>(name);
  // An animator that nobody has told to play anything rests in this state, which lets a test see
  // that it was left alone.
  controller->AddState("Idle", Clip(name + "_idle"));
  // The clip must bear the placeholder's name, or an override set under that name would not
  // replace it in the step state.
  controller->AddState(std::string(kStepStateName), Clip(kPlaceholder));
  return controller;
}

ClipEntry* Entry(AnimationClip* clip, int target = 0, bool relative = false, Vector2 p1 = {}, Vector2 p2 = {},
                 Vector2 p3 = {}) {
  auto* entry = ScriptableObject::CreateInstance<ClipEntry>();
  entry->clip = clip;
  // Target 0 is the primary animator and object. The tests use 1 and 7 for the secondary, so any
  // of these non-zero values selects it.
  entry->target = target;
  entry->relative = relative;
  entry->position1 = p1;
  entry->position2 = p2;
  entry->position3 = p3;
  return entry;
}

AnimationClip* Playing(Animator* animator) {
  // Gives the clip really in effect after overrides, not the placeholder, and null when layer 0
  // plays none.
  auto clips = animator->GetCurrentAnimatorClipInfo(0);
  return clips.empty() ? nullptr : clips[0].clip;
}

class ClipOverrideAnimatorTest : public testing_support::PlayerTest {
 protected:
  template <class Owner = TestOwner>
  Owner* MakeUnit(bool secondaryController = true) {
    GameObject* body = GameObject::Create("unit");
    body->transform()->SetPosition({0, 0, 5});
    GameObject* visual = GameObject::Create("visual", body->transform());
    // The body is at depth 5 and the visual at -2, so the position checks also show that a step
    // changes x and y and keeps each object's own z.
    visual->transform()->SetPosition({0, 0, -2});
    auto* owner = body->AddComponent<Owner>();
    owner->primary = body->AddComponent<Animator>();
    owner->primary->SetRuntimeAnimatorController(UnitController("body"));
    owner->secondary = visual->AddComponent<Animator>();
    if (secondaryController) owner->secondary->SetRuntimeAnimatorController(UnitController("visual"));
    owner->primaryObject = body;
    owner->secondaryObject = visual;
    // The component sits on the body, where events of the primary animator arrive. Each call
    // overwrites this pointer, so after a second MakeUnit it refers to the newer unit.
    clips = body->AddComponent<ClipOverrideAnimator>();
    // Binding comes last because it wraps the controllers of the owner's animators, which must be
    // in place by then.
    clips->Bind(owner);
    return owner;
  }
  static Vector3 PositionOf(const Ref<GameObject>& object) { return object->transform()->position(); }

  ClipOverrideAnimator* clips = nullptr;
};

TEST_F(ClipOverrideAnimatorTest, BindWrapsBothControllersAndSavesTheirPlaceholderClips) {
  TestOwner* owner = MakeUnit();
  ASSERT_TRUE(clips->primaryOverride);
  ASSERT_TRUE(clips->secondaryOverride);
  // Binding swaps the animator's controller for the wrapper; without that, clips set on the
  // wrapper would never show.
  EXPECT_EQ(owner->primary->runtimeAnimatorController(), clips->primaryOverride.get());
  EXPECT_EQ(owner->secondary->runtimeAnimatorController(), clips->secondaryOverride.get());
  ASSERT_TRUE(clips->savedPrimaryClip);
  EXPECT_EQ(clips->savedPrimaryClip->name, kPlaceholder);
  EXPECT_EQ(clips->owner(), owner);

  // BindControllers takes given override controllers as they are and leaves the animators alone.
  auto* given = NewObject<AnimatorOverrideController>(UnitController("given"));
  AnimationClip* givenClip = Clip("given_step");
  // The override is set before binding, so the clip saved is this one and not the placeholder
  // beneath it.
  given->SetClip(kPlaceholder, givenClip);
  auto* other = GameObject::Create("other")->AddComponent<ClipOverrideAnimator>();
  other->BindControllers(owner, given, nullptr);
  EXPECT_EQ(other->savedPrimaryClip.get(), givenClip);
  EXPECT_FALSE(other->savedSecondaryClip);
  // The animator still holds the wrapper made by the first component's Bind.
  EXPECT_EQ(owner->primary->runtimeAnimatorController(), clips->primaryOverride.get());
}

TEST_F(ClipOverrideAnimatorTest, PositionIsChosenByTheOwnersKind) {
  struct Case {
    int kind;
    Vector2 expected;
  };
  const Vector2 p1{1, 1}, p2{2, 2}, p3{3, 3};
  TestOwner* owner = MakeUnit();
  AnimationClip* slash = Clip("slash");
  // Only kinds 2 and 3 have a position of their own. Any other kind tried, including -1 and 4,
  // falls back to the first, so kind 4 puts the body at (1, 1, 5).
  for (const Case& c : {Case{0, p1}, Case{1, p1}, Case{4, p1}, Case{-1, p1}, Case{2, p2}, Case{3, p3}}) {
    owner->kind = c.kind;
    clips->PlayTimed(Entry(slash, 0, false, p1, p2, p3));
    EXPECT_EQ(PositionOf(owner->primaryObject), Vector3(c.expected.x, c.expected.y, 5))
        << "primary, kind " << c.kind;
    // The visual is a child of the body that has just moved, yet lands on the same x and y, so the
    // position is set in world space and not added to the parent's.
    clips->PlayTimed(Entry(slash, 1, false, p1, p2, p3));
    EXPECT_EQ(PositionOf(owner->secondaryObject), Vector3(c.expected.x, c.expected.y, -2))
        << "secondary, kind " << c.kind;
  }
}

TEST_F(ClipOverrideAnimatorTest, RelativeOffsetsOnlyPrimaryEntriesFromTheBase) {
  TestOwner* owner = MakeUnit();
  owner->base = {1, 2};
  AnimationClip* slash = Clip("slash");

  // The base is added: (1, 2) + (0.5, -1) = (1.5, 1). The next entry is not relative and replaces
  // x and y outright, so offsets do not pile up.
  clips->PlayTimed(Entry(slash, 0, true, {0.5f, -1}));
  EXPECT_EQ(PositionOf(owner->primaryObject), Vector3(1.5f, 1, 5));
  clips->PlayTimed(Entry(slash, 0, false, {0.5f, -1}));
  EXPECT_EQ(PositionOf(owner->primaryObject), Vector3(0.5f, -1, 5));
  // Target 7 goes to the secondary object, where the relative flag has no effect: the result is
  // (0.5, -1) without the base.
  clips->PlayTimed(Entry(slash, 7, true, {0.5f, -1}));
  EXPECT_EQ(PositionOf(owner->secondaryObject), Vector3(0.5f, -1, -2));
}

TEST_F(ClipOverrideAnimatorTest, PlayingRestartsTheStepStateWithTheClipInTheSameFrame) {
  TestOwner* owner = MakeUnit();
  AnimationClip* slash = Clip("slash", 0.75f);
  AnimationClip* kick = Clip("kick", 0.5f);
  // Starting from another state that has already run some frames makes sure that the step state
  // and its zero time come from PlayTimed. No frame runs between that call and the checks.
  owner->primary->Play("Idle");
  player->RunFrames(3);

  clips->PlayTimed(Entry(slash));
  AnimatorStateInfo state = owner->primary->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(state.IsName(std::string(kStepStateName)));
  EXPECT_FLOAT_EQ(state.normalizedTime, 0.0f);
  EXPECT_EQ(Playing(owner->primary.get()), slash);
  EXPECT_FLOAT_EQ(owner->primary->lastCrossFadeDuration(), 0.0f);
  EXPECT_TRUE(owner->secondary->GetCurrentAnimatorStateInfo(0).IsName("Idle"))
      << "the secondary animator is left alone";

  // A second entry for the same animator in one frame replaces the first without a blend.
  player->RunFrames(10);
  // After ten frames slash is partly played. Both entries then arrive in the same frame, and the
  // second must still start from time 0.
  clips->PlayTimed(Entry(slash));
  clips->PlayTimed(Entry(kick));
  EXPECT_EQ(Playing(owner->primary.get()), kick);
  EXPECT_FLOAT_EQ(owner->primary->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_EQ(clips->primaryOverride->GetClip(kPlaceholder), kick);

  clips->PlayTimed(Entry(slash, 1));
  EXPECT_EQ(Playing(owner->secondary.get()), slash);
  // Slash, slash, kick, slash: the entry that was replaced within its frame is reported too, and
  // so is the one on the secondary animator.
  EXPECT_EQ(owner->lengths, (std::vector<float>{0.75f, 0.75f, 0.5f, 0.75f}));
}

TEST_F(ClipOverrideAnimatorTest, RestoreClipsPutsBackTheClipSavedAtBindingEvenAfterRebinding) {
  TestOwner* owner = MakeUnit();
  AnimationClip* original = clips->savedPrimaryClip.get();
  AnimationClip* originalSecondary = clips->savedSecondaryClip.get();
  clips->PlayTimed(Entry(Clip("slash")));
  clips->PlayTimed(Entry(Clip("kick")));
  clips->PlayTimed(Entry(Clip("wave"), 1));

  AnimatorOverrideController* first = clips->primaryOverride.get();
  // By now the placeholder maps to kick. If a second Bind saved the clip again, kick would be kept
  // as the original and the real one could not be restored.
  clips->Bind(owner);
  ASSERT_NE(clips->primaryOverride.get(), first);
  EXPECT_EQ(clips->primaryOverride->runtimeAnimatorController(), first) << "the new wrapper wraps the old one";
  EXPECT_EQ(clips->savedPrimaryClip.get(), original) << "the first binding's clip stays saved";

  clips->RestoreClips();
  EXPECT_EQ(clips->primaryOverride->GetClip(kPlaceholder), original);
  EXPECT_EQ(clips->secondaryOverride->GetClip(kPlaceholder), originalSecondary);
  // Plays the step state from its start, so the check sees the clip it shows after restoring and
  // not just the mapping.
  owner->primary->Play(std::string(kStepStateName), 0, 0.0f);
  EXPECT_EQ(Playing(owner->primary.get()), original);
}

TEST_F(ClipOverrideAnimatorTest, AnAnimatorWithoutControllerMovesButPlaysNothing) {
  TestOwner* owner = MakeUnit(/*secondaryController=*/false);
  EXPECT_FALSE(clips->secondaryOverride);
  EXPECT_FALSE(clips->savedSecondaryClip);

  // Moving the object and reporting the length do not depend on a controller; only the playing
  // does.
  clips->PlayTimed(Entry(Clip("wave", 0.25f), 1, false, {4, 4}));
  EXPECT_EQ(PositionOf(owner->secondaryObject), Vector3(4, 4, -2));
  EXPECT_EQ(owner->secondary->runtimeAnimatorController(), nullptr);
  EXPECT_EQ(owner->lengths, std::vector<float>{0.25f}) << "the length is reported even when nothing played";
  clips->RestoreClips();  // nothing saved for it: nothing to put back
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(ClipOverrideAnimatorTest, MissingOwnerEntryClipOrObjectEndsTheStepSilently) {
  TestOwner* owner = MakeUnit();
  AnimationClip* slash = Clip("slash");

  clips->PlayTimed(nullptr);
  clips->PlayTimed(Entry(nullptr, 0, false, {9, 9}));
  ClipEntry* deadClip = Entry(Clip("gone"), 0, false, {9, 9});
  // The entry still refers to the clip, but the clip is destroyed. This must count the same as an
  // entry that never had one.
  Object::DestroyImmediate(deadClip->clip.get());
  clips->PlayTimed(deadClip);
  // All three calls stopped before moving the body to (9, 9), so a missing clip is noticed ahead
  // of the position change.
  EXPECT_EQ(PositionOf(owner->primaryObject), Vector3(0, 0, 5));
  EXPECT_TRUE(owner->lengths.empty());

  // No object for the target: nothing moves, the clip still plays.
  owner->secondaryObject = nullptr;
  clips->PlayTimed(Entry(slash, 1, false, {9, 9}));
  EXPECT_EQ(Playing(owner->secondary.get()), slash);

  // An unbound component, and one whose owner died, do nothing.
  auto* unbound = GameObject::Create("other")->AddComponent<ClipOverrideAnimator>();
  unbound->PlayTimed(Entry(slash));
  unbound->Bind(nullptr);
  EXPECT_EQ(unbound->owner(), nullptr);
  // Only the owner component is destroyed. The body, its animators and the bound component live
  // on, so the component itself has to notice that its owner is gone.
  Object::DestroyImmediate(owner);
  EXPECT_EQ(clips->owner(), nullptr);
  clips->PlayTimed(Entry(slash));
  clips->OnClipFinished();
  EXPECT_EQ(log.Count(LogType::Error), 0);
  EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// Clips reach the component through animation events on its own object, on the deterministic clock.
TEST_F(ClipOverrideAnimatorTest, EndOfClipEventHandsOverToAFinishingOwnerOnly) {
  auto* owner = MakeUnit<FinishingOwner>();
  AnimationClip* slash = Clip("slash", 0.5f);
  slash->AddEvent(EventAt(0.5f, "OnClipFinished"));
  clips->PlayTimed(Entry(slash));

  // The event lies at 0.5 s: 0.4 s is still short of it, and 0.4 + 0.2 = 0.6 s is past it.
  player->RunSeconds(0.4);
  EXPECT_EQ(owner->finished, 0);
  player->RunSeconds(0.2);
  EXPECT_EQ(owner->finished, 1);
  player->RunSeconds(1.0);
  EXPECT_EQ(owner->finished, 1) << "a clip that does not loop ends once";

  // The first frame shows at once: an event at time 0 fires inside PlayTimed, before any frame runs.
  AnimationClip* flinch = Clip("flinch", 0.5f);
  flinch->AddEvent(EventAt(0.0f, "OnClipFinished"));
  clips->PlayTimed(Entry(flinch));
  EXPECT_EQ(owner->finished, 2);

  // A plain owner: the same event does nothing, and nothing warns of a missing receiver.
  auto* plain = MakeUnit<TestOwner>();
  // Slash still carries its end event, and clips now refers to the plain unit. The event does find
  // OnClipFinished on the component, which has no finish listener to pass it to. The one recorded
  // length shows that the clip was started.
  clips->PlayTimed(Entry(slash));
  player->RunSeconds(1.0);
  EXPECT_EQ(plain->lengths.size(), 1u);
  EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(ClipOverrideAnimatorTest, AnEventCarryingAnEntryChainsTheNextStepByEitherName) {
  auto* owner = MakeUnit<FinishingOwner>();
  // The chain is built from its end backwards, because each event needs the entry it will start.
  // It plays as lunge, wave, recoil.
  AnimationClip* recoil = Clip("recoil", 0.5f);
  recoil->AddEvent(EventAt(0.5f, "OnFinishedEvent"));
  ClipEntry* third = Entry(recoil, 0, false, {5, 0});
  AnimationClip* wave = Clip("wave", 0.5f);
  wave->AddEvent(EventAt(0.25f, "OnStepEvent", third));
  ClipEntry* second = Entry(wave, 0, false, {3, 0});
  AnimationClip* lunge = Clip("lunge", 0.5f);
  lunge->AddEvent(EventAt(0.25f, "OnClipEvent", second));
  clips->PlayTimed(Entry(lunge, 0, false, {1, 0}));

  // Lunge hands over at 0.25 s, so it still plays at 0.2 s and wave has replaced it by 0.3 s. Wave
  // hands over a quarter second after its own start, about 0.5 s in, so recoil is playing at 0.55
  // s.
  player->RunSeconds(0.2);
  EXPECT_EQ(Playing(owner->primary.get()), lunge);
  player->RunSeconds(0.1);
  EXPECT_EQ(Playing(owner->primary.get()), wave);
  EXPECT_EQ(PositionOf(owner->primaryObject), Vector3(3, 0, 5));
  player->RunSeconds(0.25);
  EXPECT_EQ(Playing(owner->primary.get()), recoil);
  EXPECT_EQ(PositionOf(owner->primaryObject), Vector3(5, 0, 5));
  // Lunge and wave are cut off halfway and carry no finish event, so the owner hears nothing until
  // recoil ends.
  EXPECT_EQ(owner->finished, 0);
  // Recoil started at about 0.5 s and lasts 0.5 s, so its end event falls before 1.05 s.
  // OnFinishedEvent notifies the owner just as OnClipFinished does.
  player->RunSeconds(0.5);
  EXPECT_EQ(owner->finished, 1);
  EXPECT_EQ(owner->lengths, (std::vector<float>{0.5f, 0.5f, 0.5f}));
}

// Entries authored as asset files.
class ClipEntryFileTest : public testing_support::PlayerTest {
 protected:
  PlayerOptions Options() override {
    PlayerOptions options;
    // Makes the temporary folder the root for Resources, so a file written as
    // "Battle/Steps/slash.json" is loaded as "Battle/Steps/slash".
    options.resourcesFolder = folder.path().string();
    return options;
  }
  void Write(const std::string& path, const std::string& text) {
    // An output stream does not create missing directories; without this the file would silently
    // not be written.
    std::filesystem::create_directories((folder / path).parent_path());
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // anything loads it.
    std::ofstream(folder / path) << text;
  }
  testing_support::TemporaryFolder folder;
};

TEST_F(ClipEntryFileTest, EntriesLoadWithTheirClipAndPositions) {
  Write("Battle/Clips/slash.json", R"({"type": "AnimationClip", "fields": {"length": 0.5}})");
  Write("Battle/Steps/slash.json", R"({"type": "ClipEntry", "fields": {"clip": "Battle/Clips/slash",
        "target": 1, "relative": true, "position1": {"x": 0.5, "y": -1}, "position3": {"x": 3, "y": 4}}})");
  Write("Battle/Steps/lost.json", R"({"type": "ClipEntry", "fields": {"clip": "Battle/Clips/none"}})");
  Write("Battle/Steps/broken.json", R"({"type": "ClipEntry", "fields": {"target": "body"}})");

  auto* entry = Resources::Load<ClipEntry>("Battle/Steps/slash");
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->clip);
  // The entry's clip and a direct load of the same path give one shared object, not two copies.
  EXPECT_EQ(entry->clip.get(), Resources::Load<AnimationClip>("Battle/Clips/slash"));
  EXPECT_EQ(entry->target, 1);
  EXPECT_TRUE(entry->relative);
  EXPECT_EQ(entry->PositionFor(0), Vector2(0.5f, -1));
  // The file leaves out position2, so kind 2 gets zero and does not fall back to position1.
  EXPECT_EQ(entry->PositionFor(2), Vector2(0, 0));
  EXPECT_EQ(entry->PositionFor(3), Vector2(3, 4));

  auto* lost = Resources::Load<ClipEntry>("Battle/Steps/lost");
  ASSERT_NE(lost, nullptr);
  // A clip path that leads nowhere does not fail the entry: it loads with a null clip, and the log
  // names the path.
  EXPECT_FALSE(lost->clip);
  EXPECT_TRUE(log.Contains("Battle/Clips/none"));

  // A member of the wrong kind keeps its default, as in every data asset.
  auto* broken = Resources::Load<ClipEntry>("Battle/Steps/broken");
  ASSERT_NE(broken, nullptr);
  // The text "body" cannot fill an integer field, so target stays 0, which means the primary
  // animator.
  EXPECT_EQ(broken->target, 0);
}

}  // namespace
