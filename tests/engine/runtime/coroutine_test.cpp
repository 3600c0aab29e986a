/*
 * Checks when coroutines start, wait, resume, stop and fail, with each routine owned by a host
 * behaviour. Starting a routine runs it at once up to its first wait, and frames advanced by the
 * test then carry it on. Routines report through pointers to locals of the test, so those locals
 * have to outlive the routine or its last resumption. Nested routines form a chain that is stopped
 * as a whole, and very deep chains check that this works without using up the call stack.
 */
#include <gtest/gtest.h>

#include "tests/support/PlayerFixture.h"

using namespace engine;
using testing_support::PlayerTest;

namespace {

struct Host : MonoBehaviour {};

// Held as a local in a coroutine, it lives as long as that coroutine's frame, so the counter shows
// how many frames have not been released yet.
struct Counted {
  int* alive;
  explicit Counted(int* a) : alive(a) { ++*alive; }
  ~Counted() { --*alive; }
};

class Coroutines : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  Host* host = nullptr;
};

Task Steps(std::vector<int>* out) {
  out->push_back(Time::frameCount());
  co_await NextFrame();
  out->push_back(Time::frameCount());
  co_await NextFrame();
  out->push_back(Time::frameCount());
}

TEST_F(Coroutines, RunsToTheFirstWaitThenOnceAFrame) {
  std::vector<int> frames;
  Coroutine c = host->StartCoroutine(Steps(&frames));
  // Frame 0 is recorded before any frame has been run, so the first part ran inside
  // StartCoroutine.
  EXPECT_EQ(frames, (std::vector<int>{0}));
  EXPECT_TRUE(c.running());
  // The routine ends in the second frame; the third shows that nothing more is added.
  player->RunFrames(3);
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(c.running());
  EXPECT_EQ(host->runningCoroutineCount(), 0);
}

// Each wait kind on the deterministic clock (60 frames a second).
Task SecondsWait(float s, int* at) {
  co_await WaitForSeconds(s);
  *at = Time::frameCount();
}
Task RealtimeWait(float s, int* at) {
  co_await WaitForSecondsRealtime(s);
  *at = Time::frameCount();
}

TEST_F(Coroutines, ScaledAndRealtimeSecondsWithTimeScaleZero) {
  int scaled = -1, real = -1;
  // Half a second is 30 frames at 60 a second. The realtime wait ends at frame 30 although scaled
  // time stops after frame 10.
  host->StartCoroutine(SecondsWait(0.5f, &scaled));
  host->StartCoroutine(RealtimeWait(0.5f, &real));
  player->RunFrames(10);
  Time::SetTimeScale(0);
  player->RunFrames(60);
  EXPECT_EQ(real, 30);
  EXPECT_EQ(scaled, -1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
  Time::SetTimeScale(1);
  player->RunFrames(20);
  // The 60 paused frames count towards the frame number but not the wait: 10 + 60 + 20 = 90.
  EXPECT_EQ(scaled, 90);  // 10 frames before the pause, 20 after
}

Task UntilFlag(bool* flag, int* at) {
  co_await WaitUntil([flag] { return *flag; });
  *at = Time::frameCount();
}
Task WhileFlag(bool* flag, int* at) {
  co_await WaitWhile([flag] { return *flag; });
  *at = Time::frameCount();
}

TEST_F(Coroutines, UntilAndWhilePredicates) {
  bool flag = false;
  int until = -1, whileAt = -1;
  host->StartCoroutine(UntilFlag(&flag, &until));
  bool busy = true;
  host->StartCoroutine(WhileFlag(&busy, &whileAt));
  player->RunFrames(3);
  flag = true;
  busy = false;
  player->Frame();
  // The flags change after frame 3, and the predicates are looked at again in frame 4.
  EXPECT_EQ(until, 4);
  EXPECT_EQ(whileAt, 4);
  // An already true predicate does not wait.
  int now = -1;
  host->StartCoroutine(UntilFlag(&flag, &now));
  // The value is already there when StartCoroutine returns, with no further frame run.
  EXPECT_EQ(now, 4);
}

struct OrderProbe : MonoBehaviour {
  std::vector<std::string>* out = nullptr;
  void Update() override { out->push_back("Update"); }
  void LateUpdate() override { out->push_back("LateUpdate"); }
};

Task EndOfFrameThenNext(std::vector<std::string>* out) {
  co_await WaitForEndOfFrame();
  out->push_back("EndOfFrame");
  co_await NextFrame();
  out->push_back("NextFrame");
}

TEST_F(Coroutines, EndOfFrameAndNextFrameSitInTheirPhases) {
  std::vector<std::string> out;
  host->gameObject()->AddComponent<OrderProbe>()->out = &out;
  // One whole frame runs first and its entries are thrown away, so the list compared below starts
  // at a frame boundary with the probe already running.
  player->Frame();
  out.clear();
  host->StartCoroutine(EndOfFrameThenNext(&out));
  player->RunFrames(2);
  // The end-of-frame wait resumes after LateUpdate of the same frame. The next-frame wait then
  // resumes in the following frame, between Update and LateUpdate.
  EXPECT_EQ(out,
            (std::vector<std::string>{"Update", "LateUpdate", "EndOfFrame", "Update", "NextFrame", "LateUpdate"}));
}

Task Child(std::vector<std::string>* out) {
  out->push_back("child start");
  co_await NextFrame();
  out->push_back("child end");
}
Task Parent(std::vector<std::string>* out) {
  out->push_back("parent start");
  co_await Child(out);
  out->push_back("parent end");
}

TEST_F(Coroutines, NestedRoutineRunsAtOnceAndTheParentResumesWhenItEnds) {
  std::vector<std::string> out;
  host->StartCoroutine(Parent(&out));
  EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start"}));
  player->Frame();
  // Child and parent both finish in one frame: the parent does not wait another frame once its
  // child has ended.
  EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

Task Sleeper(int* alive, int* after) {
  Counted held(alive);
  co_await WaitForSeconds(100);
  ++*after;
}
Task NestedSleeper(int* alive, int* after) {
  Counted held(alive);
  co_await Sleeper(alive, after);
  ++*after;
}

TEST_F(Coroutines, StoppingReleasesEveryFrameOfTheChain) {
  int alive = 0, after = 0;
  // Stop by handle, by StopAllCoroutines, by destroying the host, by deactivating its object.
  Coroutine byHandle = host->StartCoroutine(NestedSleeper(&alive, &after));
  host->StartCoroutine(NestedSleeper(&alive, &after));
  // Two routines with two frames each make 4. Stopping one by its handle releases the outer and
  // the nested frame together, leaving 2.
  EXPECT_EQ(alive, 4);
  host->StopCoroutine(byHandle);
  EXPECT_EQ(alive, 2);
  host->StopAllCoroutines();
  EXPECT_EQ(alive, 0);

  Host* other = GameObject::Create("other")->AddComponent<Host>();
  other->StartCoroutine(NestedSleeper(&alive, &after));
  Object::Destroy(other->gameObject());
  // Destroy is given a frame to take effect before the count is checked, whereas deactivating the
  // object below is checked at once.
  player->Frame();
  EXPECT_EQ(alive, 0);

  host->StartCoroutine(NestedSleeper(&alive, &after));
  host->gameObject()->SetActive(false);
  EXPECT_EQ(alive, 0);
  // Stopping runs the destructors of the locals but none of the code after the wait.
  EXPECT_EQ(after, 0);
}

TEST_F(Coroutines, DisablingTheHostDoesNotStopItsRoutines) {
  std::vector<int> frames;
  host->StartCoroutine(Steps(&frames));
  // This switches off the component only; deactivating its game object is what stops routines.
  host->SetEnabled(false);
  player->RunFrames(2);
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
}

TEST_F(Coroutines, InactiveHostCannotStartARoutine) {
  host->gameObject()->SetActive(false);
  std::vector<int> frames;
  Coroutine c = host->StartCoroutine(Steps(&frames));
  // The refused start gives an empty handle, and the body has not run even up to its first wait.
  EXPECT_FALSE(c);
  EXPECT_TRUE(frames.empty());
  EXPECT_TRUE(log.Contains(LogType::Error, "inactive"));
}

Task Throws() {
  // The wait makes the throw happen during a later frame, not inside StartCoroutine.
  co_await NextFrame();
  throw std::runtime_error("broken step");
}
Task Catches(std::string* caught) {
  try {
    co_await Throws();
  } catch (const std::runtime_error& e) {
    *caught = e.what();
  }
}
Task Propagates() { co_await Throws(); }

TEST_F(Coroutines, ExceptionReachesTheParentAndIsLoggedOnceAtTheRoot) {
  std::string caught;
  host->StartCoroutine(Catches(&caught));
  host->StartCoroutine(Propagates());
  player->Frame();
  EXPECT_EQ(caught, "broken step");
  // Two routines throw but one is caught by its parent, so only the uncaught one reaches the log.
  EXPECT_EQ(log.Count(LogType::Exception), 1);
  EXPECT_TRUE(log.Contains(LogType::Exception, "broken step"));
  EXPECT_EQ(host->runningCoroutineCount(), 0);
}

Task Waiter(Coroutine other, int* at) {
  co_await other;
  *at = Time::frameCount();
}

TEST_F(Coroutines, AwaitingAnotherRoutine) {
  std::vector<int> frames;
  Coroutine steps = host->StartCoroutine(Steps(&frames));
  int at = -1;
  host->StartCoroutine(Waiter(steps, &at));
  player->RunFrames(3);
  // The awaited routine ends in frame 2, and the waiter resumes in that same frame.
  EXPECT_EQ(at, 2);
}

Task Leaf(long* sum) {
  ++*sum;
  co_return;
}
Task ManySequential(int count, long* sum) {
  for (int i = 0; i < count; ++i) co_await Leaf(sum);
}
Task Deep(int depth, long* sum) {
  // Each level waits for the one below before adding, so all the frames exist at once. A depth of
  // 100000 counts down to 0, which makes 100001 additions.
  if (depth > 0) co_await Deep(depth - 1, sum);
  ++*sum;
}

TEST_F(Coroutines, HundredThousandSynchronousNestedAwaitsUseNoStack) {
  long sum = 0;
  host->StartCoroutine(ManySequential(100000, &sum));
  EXPECT_EQ(sum, 100000);
  sum = 0;
  host->StartCoroutine(Deep(100000, &sum));
  EXPECT_EQ(sum, 100001);
}

Task DeepSleeper(int depth, int* alive) {
  Counted held(alive);
  if (depth > 0) {
    co_await DeepSleeper(depth - 1, alive);
  } else {
    // Only the deepest level waits for a frame, which keeps the whole chain suspended with its
    // counters held until it is stopped.
    co_await NextFrame();
  }
}

TEST_F(Coroutines, StoppingADeepChainUnwindsWithoutRecursion) {
  int alive = 0;
  Coroutine c = host->StartCoroutine(DeepSleeper(100000, &alive));
  EXPECT_EQ(alive, 100001);
  host->StopCoroutine(c);
  EXPECT_EQ(alive, 0);
}

Task StopsItself(Host* h, Coroutine* self, int* after) {
  // This wait is needed before the handle is read: the test stores it only after StartCoroutine
  // returns, which happens when the routine first waits.
  co_await NextFrame();
  h->StopCoroutine(*self);
  ++*after;  // runs on to its next wait, then ends
  co_await NextFrame();
  ++*after;
}

TEST_F(Coroutines, RoutineStoppingItselfEndsAtItsNextWait) {
  Coroutine self;
  int after = 0;
  self = host->StartCoroutine(StopsItself(host, &self, &after));
  player->RunFrames(3);
  // The addition after the stop still runs, and the one after the second wait does not.
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(self.running());
}

}  // namespace
