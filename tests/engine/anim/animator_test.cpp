/*
 * Checks how animators play states and fire clip events, mostly by comparing recorded event calls
 * with an expected list. Clips are built from labelled marks, and a recorder component on the
 * animator's own object notes each call together with the frames passed since that object was
 * made. Time moves in two ways: the player's frames, whose length the test sets, or a direct
 * Update call, which leaves the frame number alone. The fixture keeps one pointer to the newest
 * recorder, so calls belonging to an earlier object must be checked before another is made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using testing_support::PlayerTest;
using Strings = std::vector<std::string>;

namespace {

// Receives animation events and records them as "label@frame".
class EventSink : public MonoBehaviour {
 public:
  Strings calls;
  // Runs after the label is stored, so a handler that switches state or destroys the animator
  // still leaves its own label in the record.
  std::function<void(const std::string&)> onMark;
  // Without this base the frame part of a label would depend on how many frames the player had
  // already run.
  int startFrame = 0;

  // Events name their method by a string, here "Mark", so renaming a method means changing the
  // strings in the tests as well; the compiler does not connect the two.
  void Mark(std::string label) {
    // An event fired by a direct Update right after Make is stamped @0; one fired in the first
    // player frame is stamped @1.
    calls.push_back(label + "@" + std::to_string(Time::frameCount() - startFrame));
    if (onMark) onMark(label);
  }
  void OnInt(int value) { calls.push_back("int " + std::to_string(value)); }
  // std::to_string prints a float with six decimals, which is why 2.5 is expected as "float
  // 2.500000".
  void OnFloat(float value) { calls.push_back("float " + std::to_string(value)); }
  void OnText(std::string value) { calls.push_back("text " + value); }
  // A null pointer is recorded as "none", so an empty reference shows up as a call that was made,
  // not as a missing one.
  void OnObject(Object* value) { calls.push_back("object " + (value ? value->name : std::string("none"))); }
  ENGINE_MESSAGES(EventSink, MonoBehaviour, ENGINE_MESSAGE(Mark), ENGINE_MESSAGE(OnInt), ENGINE_MESSAGE(OnFloat),
                  ENGINE_MESSAGE(OnText), ENGINE_MESSAGE(OnObject))
};

// The time is in seconds of the clip, not a fraction of its length, and may lie beyond the clip's
// end.
struct Mark {
  std::string label;
  float time;
};

// Marks are added in the order given, without sorting. One table case passes them as b, a, c to
// check that playback orders them by time.
AnimationClip* MakeClip(const std::string& name, float length, bool loop, const std::vector<Mark>& marks = {}) {
  auto* clip = NewObject<AnimationClip>(name, length, loop ? WrapMode::Loop : WrapMode::Once);
  for (const Mark& m : marks) {
    AnimationEvent e;
    e.time = m.time;
    e.functionName = "Mark";
    e.stringParameter = m.label;
    clip->AddEvent(e);
  }
  return clip;
}

class AnimatorTest : public PlayerTest {
 protected:
  // An object with an animator and an event sink, playing `controller`.
  Animator* Make(RuntimeAnimatorController* controller, const std::string& name = "unit") {
    GameObject* go = GameObject::Create(name);
    // Each call redirects `sink` to the new object; the previous recorder stays on its own object
    // with its own handler.
    sink = go->AddComponent<EventSink>();
    sink->startFrame = Time::frameCount();
    Animator* animator = go->AddComponent<Animator>();
    // A null controller is allowed here; the test of a bare animator depends on it.
    animator->SetRuntimeAnimatorController(controller);
    return animator;
  }
  // The length holds for every following frame until it is set again, so one call can serve
  // several Frame calls.
  void SetFrame(double seconds) { player->deterministicClock()->SetFrameSeconds(seconds); }

  EventSink* sink = nullptr;
};

TEST(AnimatorHash, IsCrc32OfTheName) {
  struct Case {
    const char* text;
    int hash;
  };
  // The hash is the CRC-32 bits read as a signed int: "123456789" gives 0xCBF43926, or 3421780262,
  // and subtracting 2^32 leaves -873187034.
  for (const Case& c :
       {Case{"", 0}, Case{"123456789", -873187034}, Case{"Idle", 2081823275}, Case{"Base Layer.Idle", 1432961145}})
    EXPECT_EQ(Animator::StringToHash(c.text), c.hash) << c.text;
}

TEST_F(AnimatorTest, PlaysStatesByNameHashAndLayer) {
  auto* controller = NewObject<AnimatorController>("unit");
  controller->AddState("idle", MakeClip("idle", 1.0f, true));
  controller->AddState("attack", MakeClip("attack", 2.0f, false));
  const int upper = controller->AddLayer("Upper");
  controller->AddState("wave", MakeClip("wave", 0.5f, false), 1.0f, upper);
  Animator* animator = Make(controller);

  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));  // the default state
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.idle"));
  // A state is found by the hash of its bare name or of its name prefixed with the layer's, as the
  // next check shows. A layer that does not exist gives false.
  EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("attack")));
  EXPECT_TRUE(animator->HasState(1, Animator::StringToHash("Upper.wave")));
  EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("wave")));
  EXPECT_FALSE(animator->HasState(5, Animator::StringToHash("idle")));

  animator->Play("attack", 0, 0.25f);
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("attack"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  EXPECT_FALSE(info.loop);

  // Half a second of a two-second clip adds 0.25 to the normalized time, so 0.25 becomes 0.5.
  animator->Update(0.5f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  animator->Play(Animator::StringToHash("attack"));  // the same state without a time keeps its time
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  animator->Play(0, 0, 0.0f);  // hash 0: the current state, restarted
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  // From 0, three seconds over a length of two give 1.5; the value is not clamped to 1.
  animator->Update(3.0f);  // a clip that does not loop runs on past its end
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);

  animator->Play("wave");  // layer -1 finds the layer that has it
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("wave"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("attack"));
  ASSERT_EQ(animator->GetCurrentAnimatorClipInfoCount(1), 1);
  EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(1)[0].clip->name, "wave");

  // The target is reported as the current state at once, without any update to carry the fade
  // through.
  animator->CrossFade("idle", 0.2f, 0, 0.0f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_FLOAT_EQ(animator->lastCrossFadeDuration(), 0.2f);

  animator->Play("attack");
  animator->Rebind();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  // Also covers the failed HasState queries above: asking for an absent state or layer is not
  // worth a warning.
  EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(AnimatorTest, MissingStatesLayersAndControllersWarnAndChangeNothing) {
  auto* controller = NewObject<AnimatorController>("unit");
  controller->AddState("idle", MakeClip("idle", 1.0f, true));
  Animator* animator = Make(controller);
  animator->Play("idle", 0, 0.5f);

  // Each of the three refused calls warns once and must leave the state at 0.5. The refused fade
  // must not record its 0.3 duration either.
  animator->Play("nope");
  animator->Play("idle", 3);
  animator->CrossFade("nope", 0.3f);
  EXPECT_EQ(log.Count(LogType::Warning), 3);
  EXPECT_TRUE(log.Contains(LogType::Warning, "'nope'"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(animator->lastCrossFadeDuration(), 0.0f);

  log.Clear();
  Animator* bare = Make(nullptr, "bare");
  bare->Play("idle");
  bare->Update(0.1f);
  EXPECT_EQ(bare->layerCount(), 0);
  EXPECT_FALSE(bare->HasState(0, Animator::StringToHash("idle")));
  EXPECT_TRUE(bare->GetCurrentAnimatorClipInfo(0).empty());
  // Play, Update and the queries on an animator without a controller add up to a single warning.
  EXPECT_EQ(log.Count(LogType::Warning), 1);
}

// Events fire at their clip times on the player's frames: a table of frame lengths, clip shapes and
// speeds. Times are binary fractions so that frame sums land exactly.
TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirClipTimes) {
  struct Case {
    const char* what;
    float length;
    bool loop;
    std::vector<Mark> marks;
    std::vector<double> frames;
    // Both speeds scale the frame: at animator speed 2 a frame of 0.25 s plays 0.5 s of the clip,
    // and at state speed 0.5 it plays 0.125 s.
    float speed;
    float stateSpeed;
    Strings expected;
  };
  // A mark reached exactly at the end of a frame fires in that frame and not again in the next. In
  // the wrap-around case, frames of 0.3125 s on a 0.5 s loop end at 0.3125, 0.625 and 0.9375. The
  // second frame passes y at 0.375 and lands on x of the next pass at 0.5 + 0.125; the third
  // passes y at 0.875.
  const std::vector<Case> cases = {
      {"short frames, start and end",
       1.0f,
       false,
       {{"start", 0}, {"mid", 0.5f}, {"end", 1.0f}},
       {0.25, 0.25, 0.25, 0.25, 0.25, 0.25},
       1,
       1,
       {"start@1", "mid@2", "end@4"}},
      {"one long frame fires all in order",
       0.25f,
       false,
       {{"b", 0.125f}, {"a", 0}, {"c", 0.25f}},
       {0.3125},
       1,
       1,
       {"a@1", "b@1", "c@1"}},
      {"looping wrap-around inside a frame",
       0.5f,
       true,
       {{"x", 0.125f}, {"y", 0.375f}},
       {0.3125, 0.3125, 0.3125},
       1,
       1,
       {"x@1", "y@2", "x@2", "y@3"}},
      {"looping end and start both fire at the seam",
       0.5f,
       true,
       {{"start", 0}, {"end", 0.5f}},
       {0.25, 0.25, 0.25},
       1,
       1,
       {"start@1", "end@2", "start@2"}},
      {"several passes in one long frame", 0.125f, true, {{"p", 0.0625f}}, {0.3125}, 1, 1, {"p@1", "p@1", "p@1"}},
      {"animator speed 2",
       1.0f,
       false,
       {{"half", 0.5f}, {"end", 1.0f}},
       {0.25, 0.25, 0.25},
       2,
       1,
       {"half@1", "end@2"}},
      {"state speed 0.5", 1.0f, false, {{"quarter", 0.25f}}, {0.25, 0.25, 0.25}, 1, 0.5f, {"quarter@2"}},
      {"speed 0 holds but fires the start",
       1.0f,
       false,
       {{"start", 0}, {"later", 0.25f}},
       {0.25, 0.25},
       0,
       1,
       {"start@1"}},
      {"event past the end fires at the end", 0.5f, false, {{"late", 2.0f}}, {0.25, 0.25, 0.25}, 1, 1, {"late@2"}},
  };
  for (const Case& c : cases) {
    auto* controller = NewObject<AnimatorController>("c");
    controller->AddState("s", MakeClip("clip", c.length, c.loop, c.marks), c.stateSpeed);
    Animator* animator = Make(controller);
    animator->speed = c.speed;
    for (double frame : c.frames) {
      SetFrame(frame);
      player->Frame();
    }
    EXPECT_EQ(sink->calls, c.expected) << c.what;
    // Otherwise this animator would keep advancing during the frames of the next case.
    Object::DestroyImmediate(animator->gameObject());
  }
  EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(AnimatorTest, UpdateByZeroAfterPlayShowsTheFirstFrameOnce) {
  auto* controller = NewObject<AnimatorController>("c");
  controller->AddState("idle", MakeClip("idle", 1.0f, true));
  controller->AddState("hit", MakeClip("hit", 0.5f, false, {{"first", 0}, {"end", 0.5f}}));
  Animator* animator = Make(controller);
  animator->Play("hit", 0, 0.0f);
  // A zero step fires the mark at time 0 without moving the clip, and the frames that follow must
  // not fire it again.
  animator->Update(0.0f);
  EXPECT_EQ(sink->calls, Strings{"first@0"});
  SetFrame(0.25);
  player->Frame();
  player->Frame();
  // The end was reached at 0.5 s in the second frame; this third one shows that it does not repeat
  // once the clip has run out.
  player->Frame();
  EXPECT_EQ(sink->calls, (Strings{"first@0", "end@2"}));
  animator->Play("hit", 0, 0.0f);  // restarting plays every event again
  player->Frame();
  EXPECT_EQ(sink->calls, (Strings{"first@0", "end@2", "first@4"}));
}

TEST_F(AnimatorTest, OnlyEnabledAnimatorsOnActiveObjectsAdvanceAndReenablingStartsOver) {
  auto* controller = NewObject<AnimatorController>("c");
  controller->AddState("idle", MakeClip("idle", 1.0f, true));
  controller->AddState("run", MakeClip("run", 1.0f, true));
  Animator* animator = Make(controller);
  SetFrame(0.25);
  animator->Play("run");
  player->Frame();
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

  animator->SetEnabled(false);
  player->Frame();
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  animator->Update(0.25f);  // by hand it still plays while disabled
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  // By default, enabling again discards the played state and returns to the default state at time
  // 0.
  animator->SetEnabled(true);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

  // With this set, state and time survive deactivation. The 0.5 expected below also proves that
  // the manual Update was ignored, since it would have given 0.75.
  animator->keepAnimatorStateOnDisable = true;
  animator->Play("run", 0, 0.5f);
  animator->gameObject()->SetActive(false);
  animator->Update(0.25f);  // nothing plays on an inactive object
  player->Frame();
  animator->gameObject()->SetActive(true);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("run"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

  Time::SetTimeScale(0.0f);  // game time stands still, and so do animators
  player->Frame();
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, EventArgumentsReachMethodsOfEachKind) {
  struct Case {
    const char* method;
    float f;
    int i;
    std::string s;
    int object;  // 0 none, 1 a live object, 2 a destroyed one
    std::string expected;
  };
  // A numeric method falls back on the other number when its own is zero: OnInt with 2.5 and 0
  // receives 2, the fraction dropped, and OnFloat with 0 and 4 receives 4.0.
  const std::vector<Case> cases = {
      {"OnInt", 0, 3, "", 0, "int 3"},
      {"OnFloat", 2.5f, 0, "", 0, "float 2.500000"},
      {"OnInt", 2.5f, 0, "", 0, "int 2"},
      {"OnFloat", 0, 4, "", 0, "float 4.000000"},
      {"OnText", 0, 0, "hello", 0, "text hello"},
      {"OnObject", 0, 0, "", 1, "object step"},
      {"OnObject", 0, 0, "", 0, "object none"},
      {"OnObject", 0, 0, "text", 2, "object none"},
  };
  auto* step = NewObject<AnimatorController>("step");  // any object will do as a reference

  for (const Case& c : cases) {
    AnimationClip* clip = MakeClip("clip", 1.0f, false);
    AnimationEvent e;
    e.functionName = c.method;
    e.floatParameter = c.f;
    e.intParameter = c.i;
    e.stringParameter = c.s;
    if (c.object == 1) e.objectReferenceParameter = step;
    if (c.object == 2) {
      auto* gone = NewObject<AnimatorController>("gone");
      // The reference is stored while the object lives and the object is destroyed afterwards, so
      // the event holds a dead reference by the time it fires and must deliver null.
      e.objectReferenceParameter = gone;
      Object::DestroyImmediate(gone);
    }
    clip->AddEvent(e);
    auto* controller = NewObject<AnimatorController>("c");
    controller->AddState("s", clip);
    Animator* animator = Make(controller);
    // The event's time was never set, so firing on a zero step also shows that it defaults to the
    // start of the clip.
    animator->Update(0.0f);
    EXPECT_EQ(sink->calls, Strings{c.expected}) << c.method;
    Object::DestroyImmediate(animator->gameObject());
  }
}

TEST_F(AnimatorTest, EventsWithoutReceiverOrNameWarn) {
  AnimationClip* clip = MakeClip("clip", 1.0f, false);
  AnimationEvent nobody;
  nobody.functionName = "Nobody";
  clip->AddEvent(nobody);
  // A default event has an empty function name, which is reported by a different warning from a
  // name nobody answers to.
  clip->AddEvent(AnimationEvent());
  auto* controller = NewObject<AnimatorController>("c");
  controller->AddState("s", clip);
  Make(controller)->Update(0.0f);
  EXPECT_TRUE(log.Contains(LogType::Warning, "'Nobody' on clip 'clip' has no receiver"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "has no function name"));
}

TEST_F(AnimatorTest, HandlersThatSwitchOrDestroyStopTheRemainingEvents) {
  auto* controller = NewObject<AnimatorController>("c");
  controller->AddState("combo", MakeClip("combo", 1.0f, false, {{"a", 0.25f}, {"switch", 0.5f}, {"b", 0.75f}}));
  controller->AddState("other", MakeClip("other", 1.0f, false, {{"o", 0.0f}}));
  Animator* animator = Make(controller);
  sink->onMark = [animator](const std::string& label) {
    if (label == "switch") animator->Play("other");
  };
  // One step spans all three marks, yet the switch ends the pass. The new state's own mark at 0
  // waits for the next update instead of firing within this one.
  animator->Update(1.0f);
  EXPECT_EQ(sink->calls, (Strings{"a@0", "switch@0"}));  // "b" belonged to the state that was left
  animator->Update(0.0f);
  EXPECT_EQ(sink->calls, (Strings{"a@0", "switch@0", "o@0"}));

  Animator* doomed = Make(controller, "doomed");
  sink->onMark = [doomed](const std::string& label) {
    // Only the animator component is destroyed, not its object, so the recorder beside it can
    // still be read afterwards.
    if (label == "a") Object::DestroyImmediate(doomed);
  };
  // The raw pointer must not be used after the handler has run; the Ref turns false when its
  // target is destroyed.
  Ref<Animator> ref(doomed);
  doomed->Update(1.0f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(sink->calls, Strings{"a@0"});
}

TEST_F(AnimatorTest, EventsThatKeepRestartingTheirStateAreCutOff) {
  auto* controller = NewObject<AnimatorController>("c");
  controller->AddState("loop", MakeClip("loop", 1.0f, false, {{"again", 0.0f}}));
  Animator* animator = Make(controller);
  // Each call restarts the state and updates it from inside the event, which fires the same event
  // again and would recurse without end.
  sink->onMark = [animator](const std::string&) {
    animator->Play("loop", 0, 0.0f);
    animator->Update(0.0f);
  };
  animator->Update(0.0f);
  EXPECT_EQ(log.Count(LogType::Error), 1);
  // Pins the cut-off at eight calls, counting the first; a change of the engine's limit has to be
  // matched here.
  EXPECT_EQ(sink->calls.size(), 8u);
  EXPECT_TRUE(IsAlive(animator));
}

TEST_F(AnimatorTest, NegativeSpeedHoldsWithOneWarning) {
  auto* controller = NewObject<AnimatorController>("c");
  controller->AddState("s", MakeClip("s", 1.0f, true));
  Animator* animator = Make(controller);
  animator->Update(0.5f);
  animator->speed = -1.0f;
  animator->Update(0.25f);
  // Repeats the same negative speed to show that the warning is not given on every update.
  animator->Update(0.25f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  // A negative step is warned about separately, even though the warning for negative speed has
  // already been used up.
  animator->Update(-1.0f);
  EXPECT_EQ(log.Count(LogType::Warning), 2);
}

}  // namespace
