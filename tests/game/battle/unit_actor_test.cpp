/*
 * Drives a UnitActor through a running player and checks what it shows on its animator, where it
 * stands and when its callbacks run. Small helpers build animator controllers, clips and step
 * sequences in code, so a test decides for itself which states and events exist. Single actions go
 * through PlayAnimation to a named state; lists go through PlayAnimationList, which also needs the
 * clip animator that SetVisual brings. Lists therefore follow a fixed order: make the unit, give
 * it a visual, play, then run frames until the finished events have been raised. The last test
 * repeats a list on the shipped battle prefab to watch its dressed parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/battle/BattlePrefabs.h"
#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/appearance/ClipOverrideTexts.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/battle/UnitActor.h"
#include "tessivane/battle/UnitActorTexts.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/ShippedContent.h"

using namespace engine;
using namespace tessivane::battle;
using tessivane::core::ClipEntry;
using tessivane::core::InfoAsset;

namespace {

AnimationClip* Clip(const std::string& name, float length = 1.0f) {
  return NewObject<AnimationClip>(name, length, WrapMode::Once);
}

// The finished event sits exactly at the clip's end, so a 0.5 s clip raises it after 0.5 s, or 30
// frames at 60 per second. The lists in these tests wait for that event; a clip from plain Clip
// carries none.
AnimationClip* FinishingClip(const std::string& name, float length) {
  AnimationClip* clip = Clip(name, length);
  AnimationEvent finished;
  finished.time = length;
  finished.functionName = std::string(kFinishedEventName);
  clip->AddEvent(finished);
  return clip;
}

// The unit controller: the states the battle plays, the step state of the clip animator.
AnimatorController* UnitController(std::vector<std::string> extraStates = {}) {
  auto* controller = NewObject<AnimatorController>("unit");
  for (std::string_view state : {kIdleState, kAttackState, kHurtState, kGuardState, kRetreatState, kDeathState,
                                 kEnergyState, kItemState, kVictoryState})
    controller->AddState(std::string(state), Clip(std::string(state) + "_clip"));
  for (const std::string& state : extraStates) controller->AddState(state, Clip(state + "_clip"));
  // State and clip names both come from the appearance constants, and MakeVisual uses the same
  // pair, so body and visual offer the same step state.
  controller->AddState(std::string(tessivane::appearance::kStepStateName),
                       Clip(std::string(tessivane::appearance::kPlaceholderClipName)));
  return controller;
}

class UnitActorTest : public testing_support::PlayerTest {
 protected:
  // The default position is not the origin, so a unit that is put back can be told from one that
  // was reset to zero.
  UnitActor* MakeUnit(AnimatorController* controller, Vector3 at = {1, 2, 0}) {
    GameObject* go = GameObject::Create("unit");
    go->transform()->SetPosition(at);
    // The animator has to be there before the UnitActor is added: the actor looks for it at that
    // moment and warns if there is none, as the test with the bare object shows.
    go->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
    auto* actor = go->AddComponent<UnitActor>();
    actor->Init(0, kPlayerKey);
    return actor;
  }
  // Builds a separate object with its own animator, whose controller holds nothing but the step
  // state. The event relay is not added here; it is present once SetVisual has run.
  GameObject* MakeVisual(Vector3 at = {5, 0, 0}) {
    GameObject* visual = GameObject::Create("visual");
    visual->transform()->SetPosition(at);
    auto* animator = visual->AddComponent<Animator>();
    auto* controller = NewObject<AnimatorController>("visual");
    controller->AddState(std::string(tessivane::appearance::kStepStateName),
                         Clip(std::string(tessivane::appearance::kPlaceholderClipName)));
    animator->SetRuntimeAnimatorController(controller);
    return visual;
  }
  // Target 0 addresses the unit's body and target 1 its visual.
  static ClipEntry* Step(AnimationClip* clip, int target, Vector2 p1) {
    auto* step = ScriptableObject::CreateInstance<ClipEntry>();
    step->clip = clip;
    step->target = target;
    step->position1 = p1;
    // The second position lies 10 above the first, so the resulting y tells which of the two was
    // used: {3, 0} gives {3, 10}.
    step->position2 = p1 + Vector2{0, 10};
    return step;
  }
  // Order in the vector becomes order in the asset. With no steps the asset exists but is empty,
  // which is a different input from a null sequence.
  static InfoAsset* Sequence(std::vector<ClipEntry*> steps) {
    auto* sequence = ScriptableObject::CreateInstance<InfoAsset>();
    for (ClipEntry* step : steps) sequence->extra.emplace_back(step);
    return sequence;
  }
  static bool Plays(UnitActor* actor, std::string_view state) {
    return actor->animator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
};

TEST_F(UnitActorTest, EachActionTypePlaysItsState) {
  UnitActor* actor = MakeUnit(UnitController());
  struct Case {
    int type;
    std::string_view state;
  };
  // 10 and -1 lie outside the known actions and must end in idle instead of failing. Attack gives
  // the plain attack state because UnitController has no state for an attack variant.
  for (Case c : {Case{UnitActionType::Attack, kAttackState}, Case{UnitActionType::Hurt, kHurtState},
                 Case{UnitActionType::Guard, kGuardState}, Case{UnitActionType::Retreat, kRetreatState},
                 Case{UnitActionType::Energy, kEnergyState}, Case{UnitActionType::Item, kItemState},
                 Case{UnitActionType::Victory, kVictoryState}, Case{UnitActionType::None, kIdleState},
                 Case{10, kIdleState}, Case{-1, kIdleState}, Case{UnitActionType::Idle, kIdleState}}) {
    actor->PlayAnimation(c.type);
    EXPECT_TRUE(Plays(actor, c.state)) << c.type;
    EXPECT_EQ(actor->StateNameFor(c.type), c.state);
  }
}

// The attack state is searched in steps: the variant of the current kind if the controller has it,
// otherwise the plain attack state. Kind 0 finds variant A, while kind 2 finds no state and drops
// to plain.
TEST_F(UnitActorTest, AttackVariantsNeedTheirStateAndMissingStatesFallBackToIdle) {
  auto* controller = NewObject<AnimatorController>("sparse");
  controller->AddState(std::string(kIdleState), Clip("i"));
  controller->AddState(std::string(kAttackStateA), Clip("a"));
  controller->AddState(std::string(kAttackState), Clip("plain"));
  UnitActor* actor = MakeUnit(controller);
  actor->SetAttackKind(0);
  EXPECT_EQ(actor->StateNameFor(UnitActionType::Attack), kAttackStateA);
  actor->SetAttackKind(2);  // no state for variant C
  EXPECT_EQ(actor->StateNameFor(UnitActionType::Attack), kAttackState);
  // Kind 4 has no variant and means the plain attack. It is also the kind a new AnimatedItemAssetA
  // carries.
  actor->SetAttackKind(4);
  EXPECT_EQ(actor->StateNameFor(UnitActionType::Attack), kAttackState);
  actor->PlayAnimation(UnitActionType::Hurt);  // no hurt state
  EXPECT_TRUE(Plays(actor, kIdleState));
}

// PlayDeath latches the unit: a second call is ignored and so are other actions, until Init makes
// it able to animate again.
TEST_F(UnitActorTest, DeathPlaysOnceAndThenOnlyDeath) {
  UnitActor* actor = MakeUnit(UnitController());
  actor->PlayDeath();
  EXPECT_TRUE(actor->isDead);
  EXPECT_FALSE(actor->canAnimate);
  // One frame moves the clip on from 0; without it a restart could not be told from no restart.
  player->Frame();
  const float time = actor->animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  actor->PlayDeath();  // no restart
  EXPECT_FLOAT_EQ(actor->animator->GetCurrentAnimatorStateInfo(0).normalizedTime, time);
  actor->PlayAnimation(UnitActionType::Attack);
  EXPECT_TRUE(Plays(actor, kDeathState));
  actor->PlayAnimation(UnitActionType::Death);
  // Time 0 shows that an explicit Death request passes the latch and starts the clip over, unlike
  // a repeated PlayDeath.
  EXPECT_FLOAT_EQ(actor->animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  actor->Init(0, kPlayerKey);
  EXPECT_TRUE(actor->canAnimate);
  EXPECT_TRUE(Plays(actor, kIdleState));
}

// The length comes from the first clip whose name contains the state's name, not from the best
// match. The 0.8 s clip merely contains the hurt name but stands before the exact 0.3 s one, so it
// wins. Reordering the states of a controller can therefore change a length.
TEST_F(UnitActorTest, ClipLengthsMatchByContainmentInControllerOrder) {
  auto* controller = NewObject<AnimatorController>("lengths");
  controller->AddState("a", Clip("prefix_" + std::string(kHurtState) + "_long", 0.8f));
  controller->AddState("b", Clip(std::string(kHurtState), 0.3f));
  UnitActor* actor = MakeUnit(controller);
  EXPECT_FLOAT_EQ(actor->GetClipLength(UnitActionType::Hurt), 0.8f);
  EXPECT_FLOAT_EQ(actor->GetClipLength(UnitActionType::Guard), kDefaultClipLength);
  // Without a controller there are no clips to search, so even Hurt falls back to the default
  // length.
  actor->animator->SetRuntimeAnimatorController(nullptr);
  EXPECT_FLOAT_EQ(actor->GetClipLength(UnitActionType::Hurt), kDefaultClipLength);
}

// The three enemy slots map to kinds 1 to 3, and a key that names no enemy slot, such as the
// player's, gives 1. The kind decides which position of a step is used; kind 2 takes position2.
TEST_F(UnitActorTest, PlacementKindFollowsTheTargetSlot) {
  UnitActor* actor = MakeUnit(UnitController());
  struct Case {
    std::string_view key;
    int kind;
  };
  for (Case c : {Case{kEnemySlotKey0, 1}, Case{kEnemySlotKey1, 2}, Case{kEnemySlotKey2, 3}, Case{"", 1},
                 Case{kPlayerKey, 1}}) {
    actor->SetPlacementKind(c.key);
    EXPECT_EQ(actor->GetKind(), c.kind) << c.key;
  }
}

TEST_F(UnitActorTest, WithNothingToPlayTheCompletionRunsAtOnce) {
  UnitActor* actor = MakeUnit(UnitController());
  int done = 0;
  actor->PlayAnimationList(Sequence({}), [&] { ++done; });  // no clip animator yet
  EXPECT_EQ(done, 1);
  actor->SetVisual(MakeVisual());
  actor->PlayAnimationList(Sequence({Step(FinishingClip("swing", 0.5f), 0, {3, 0})}), [&] { done += 10; });
  // An empty sequence runs its own completion at once and leaves the playing list alone. The count
  // goes from 1 to 2; had the older list been completed as well, it would be 12.
  actor->PlayAnimationList(Sequence({}), [&] { ++done; });
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(actor->IsPlayingList());  // the playing list keeps its completion
  // Neither a null sequence nor a null completion may crash, even while a list is playing.
  actor->PlayAnimationList(nullptr, nullptr);
}

TEST_F(UnitActorTest, HitEventsOfTheUnitAndItsVisualRaiseItsHitFrame) {
  UnitActor* actor = MakeUnit(UnitController());
  GameObject* visual = MakeVisual();
  actor->SetVisual(visual);
  int hits = 0;
  actor->HitFrame.Add([&] { ++hits; });
  EXPECT_TRUE(actor->gameObject()->SendMessage(std::string(kHitEventName)));
  EXPECT_TRUE(visual->SendMessage(std::string(kHitEventName)));
  EXPECT_EQ(hits, 2);
  // A relay whose unit is gone raises nothing.
  Object::DestroyImmediate(actor->gameObject());
  // The visual outlives the unit, so the message still finds a receiver and returns true. The
  // relay has to notice that its unit is gone before it passes the hit on.
  EXPECT_TRUE(visual->SendMessage(std::string(kHitEventName)));
  EXPECT_EQ(hits, 2);
}

TEST_F(UnitActorTest, ASequenceMovesShowsAndPutsEverythingBack) {
  UnitActor* actor = MakeUnit(UnitController(), {1, 2, 0});
  GameObject* visual = MakeVisual({5, 0, 0});
  actor->SetVisual(visual);
  ASSERT_TRUE(actor->clipAnimator);
  EXPECT_FALSE(visual->activeSelf());
  ASSERT_NE(visual->GetComponent<AnimationEventRelay>(), nullptr);

  actor->SetPlacementKind(kEnemySlotKey1);
  int done = 0;
  // Both the body's and the visual's clips raise the finished event.
  actor->PlayAnimationList(Sequence({Step(FinishingClip("lunge", 0.5f), 0, {3, 0}),
                                     Step(FinishingClip("flash", 0.5f), 1, {7, 0})}),
                           [&] { ++done; });
  EXPECT_TRUE(visual->activeSelf());
  // Checked before a frame has run: the call itself places both targets. Kind 2 selects position2,
  // so {3, 0} becomes {3, 10} and {7, 0} becomes {7, 10}.
  EXPECT_EQ(actor->transform()->position(), (Vector3{3, 10, 0}));
  EXPECT_EQ(visual->transform()->position(), (Vector3{7, 10, 0}));
  // 40 frames are about 0.67 s. That covers two 0.5 s clips side by side but not one after the
  // other, which would take 60 frames.
  player->RunFrames(40);
  // Two clips each raised the finished event, yet the completion ran once.
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(actor->IsPlayingList());
  EXPECT_EQ(actor->transform()->position(), (Vector3{1, 2, 0}));
  EXPECT_EQ(visual->transform()->position(), (Vector3{5, 0, 0}));
  EXPECT_FALSE(visual->activeSelf());
  EXPECT_TRUE(Plays(actor, kIdleState));
  // This unit has no CharacterRig, so there is no look to hide; the list plays all the same and
  // leaves a warning.
  EXPECT_TRUE(log.Contains(LogType::Warning, kActorNoRigWarning));
}

TEST_F(UnitActorTest, ANewerListCompletesTheOlderOneFirst) {
  UnitActor* actor = MakeUnit(UnitController());
  actor->SetVisual(MakeVisual());
  std::vector<std::string> order;
  actor->PlayAnimationList(Sequence({Step(FinishingClip("one", 1.0f), 0, {})}), [&] { order.push_back("first"); });
  actor->PlayAnimationList(Sequence({Step(FinishingClip("two", 0.2f), 0, {})}), [&] { order.push_back("second"); });
  // The older completion runs inside the second call, before a frame passes and long before its
  // own 1 s clip could end.
  EXPECT_EQ(order, (std::vector<std::string>{"first"}));
  // 30 frames are 0.5 s, enough for the 0.2 s clip but not for the replaced 1 s one.
  player->RunFrames(30);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

  // A caller that gives its playback up cancels it: nothing is called.
  actor->PlayAnimationList(Sequence({Step(FinishingClip("three", 0.2f), 0, {})}),
                           [&] { order.push_back("third"); });
  actor->CancelAnimationList();
  player->RunFrames(30);
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(UnitActorTest, SetVisualWithNothingKeepsTheClipAnimator) {
  UnitActor* actor = MakeUnit(UnitController());
  actor->SetVisual(MakeVisual());
  auto* clips = actor->clipAnimator.get();
  actor->SetVisual(nullptr);
  EXPECT_EQ(actor->clipAnimator.get(), clips);
  // Setting a visual twice must neither stack a second clip animator on the unit nor remove the
  // first.
  EXPECT_EQ(actor->gameObject()->GetComponents<tessivane::appearance::ClipOverrideAnimator>().size(), 1u);
}

TEST_F(UnitActorTest, WithoutAnAnimatorNothingPlaysAndLengthsAreTheDefault) {
  GameObject* go = GameObject::Create("bare");
  auto* actor = go->AddComponent<UnitActor>();
  // The warning is written while the component is being added and ends with the object's name.
  // Init, PlayAnimation and GetClipLength must then cope without an animator.
  EXPECT_TRUE(log.Contains(LogType::Warning, std::string(kActorNoAnimatorWarning) + "bare"));
  actor->Init(1, kEnemySlotKey0);
  actor->PlayAnimation(UnitActionType::Attack);
  EXPECT_FLOAT_EQ(actor->GetClipLength(UnitActionType::Attack), kDefaultClipLength);
  EXPECT_EQ(UnitActor::AnchorOf(actor), go->transform()->position());
}

// The battle's unit prefab, dressed in shipped looks: a list hides the dressed parts while it plays
// and the look comes back a few frames after it finished.
class UnitLookTest : public testing_support::WithShippedContent<UnitActorTest> {};

TEST_F(UnitLookTest, TheDressedLookHidesForAListAndComesBack) {
  GameObject* unit = content::battle::BuildUnit(nullptr);
  unit->GetComponent<Animator>()->SetRuntimeAnimatorController(UnitController());
  auto* actor = unit->GetComponent<UnitActor>();
  actor->Init(0, kPlayerKey);
  // Dressed as the battle dresses a unit: the rig's outfit, then the actor's slot items.
  unit->GetComponent<tessivane::appearance::CharacterRig>()->ApplyOutfit("costume_linen", "body_tall",
                                                                         "companion_fox", "aura_ember");
  actor->SetSlotThreeItem(
      Resources::LoadKeyed<tessivane::core::AnimatedItemAssetA>(kSlotThreeItemFolder, "companion_fox"));
  actor->SetSlotFourItem(
      Resources::LoadKeyed<tessivane::core::AnimatedItemAssetB>(kSlotFourItemFolder, "aura_ember"));
  ASSERT_TRUE(actor->slotThreeItem);
  // Setting the slot three item also sets the unit's attack kind, which later picks the attack
  // state.
  EXPECT_EQ(actor->attackKind, actor->slotThreeItem->attackKind);
  ASSERT_TRUE(actor->slotFourItem);
  actor->SetVisual(content::battle::BuildUnitVisual(nullptr));
  auto* rig = unit->GetComponent<tessivane::appearance::CharacterRig>();
  ASSERT_TRUE(rig->partRenderers);
  // Counts the parts that are switched on; an empty reference counts as off.
  auto enabledParts = [rig] {
    int on = 0;
    for (const Ref<SpriteRenderer>& part : *rig->partRenderers) on += part && part->enabled() ? 1 : 0;
    return on;
  };
  const int dressed = enabledParts();
  // With nothing dressed, the later comparisons would hold as 0 equals 0 and prove nothing.
  ASSERT_GT(dressed, 0);

  int done = 0;
  actor->PlayAnimationList(Sequence({Step(FinishingClip("lunge", 0.2f), 0, {2, 0})}), [&] { ++done; });
  EXPECT_EQ(enabledParts(), 0);
  player->RunFrames(14);  // the clip ends after 12 frames
  EXPECT_EQ(done, 1);
  // Completion and restored look are separate moments: the callback has already run by frame 14,
  // and the parts are checked only at frame 18.
  player->RunFrames(4);
  EXPECT_EQ(enabledParts(), dressed);
  EXPECT_TRUE(log.Contains("look restored"));
}

}  // namespace
