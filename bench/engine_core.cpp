// Frame-loop costs: Update dispatch against raw virtual calls, coroutine resumes, and what inactive
// objects cost a frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/support/RatioReporter.h"
#include "engine/Engine.h"

namespace {

// Each benchmark fills a Player with objects, runs one untimed frame where first-frame work would
// distort the result, then times further frames. The exception is the raw virtual-call loop, which
// runs no frames and serves as the baseline for dispatch. The replaced operator new feeds this
// counter, which CoroutineResumes reads before and after its timed loop. Relaxed order is enough,
// as the counter guards no other data.
std::atomic<long> allocations{0};

}  // namespace

// Counts every allocation in the process, so a resume that allocates shows. (GCC cannot see that
// these replacements pair malloc with free.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// malloc(0) may return null, but operator new must not, so a zero size asks for one byte.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr int kBehaviours = 10000;

// The clobber keeps the compiler from treating the update as empty, and both dispatch benchmarks
// run this same body.
struct Empty : MonoBehaviour {
  void Update() override { benchmark::ClobberMemory(); }
};

void UpdateDispatchThroughFrames(benchmark::State& state) {
  Debug::SetEcho(false);
  Player player;
  for (int i = 0; i < kBehaviours; ++i) GameObject::Create("b")->AddComponent<Empty>();
  player.Frame();
  for (auto _ : state) player.Frame();
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(UpdateDispatchThroughFrames);

void UpdateDispatchRawVirtualCalls(benchmark::State& state) {
  Player player;
  std::vector<Component*> objects;
  for (int i = 0; i < kBehaviours; ++i) objects.push_back(GameObject::Create("b")->AddComponent<Empty>());
  // Calls go through Component pointers, so each one is dispatched virtually.
  for (auto _ : state)
    for (Component* c : objects) c->Update();
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(UpdateDispatchRawVirtualCalls);

struct Host : MonoBehaviour {};

// Never finishes, so the number of waiting routines stays constant however many frames are timed.
Task EveryFrame() {
  for (;;) co_await NextFrame();
}

void CoroutineResumes(benchmark::State& state) {
  Player player;
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  for (int i = 0; i < kBehaviours; ++i) host->StartCoroutine(EveryFrame());
  player.Frame();
  // Read after the first frame, so creating and starting the routines is not counted.
  const long before = allocations.load();
  for (auto _ : state) player.Frame();
  const double perFrame = static_cast<double>(allocations.load() - before) /
                          static_cast<double>(state.iterations());
  // Ten allocations in a frame of 10,000 resumes give 0.001, the limit set in main.
  state.counters["allocs_per_resume"] = perFrame / kBehaviours;
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(CoroutineResumes);

void EmptyFrame(benchmark::State& state) {
  Player player;
  player.Frame();
  for (auto _ : state) player.Frame();
}
BENCHMARK(EmptyFrame);

void FrameWithActive(benchmark::State& state, int inactive) {
  Player player;
  for (int i = 0; i < 10; ++i) GameObject::Create("active")->AddComponent<Empty>();
  for (int i = 0; i < inactive; ++i) {
    GameObject* go = GameObject::Create("inactive");
    go->AddComponent<Empty>();
    // Switched off before the first frame, so these objects are inactive in every frame the player
    // runs.
    go->SetActive(false);
  }
  player.Frame();
  for (auto _ : state) player.Frame();
}
void FrameTenActive(benchmark::State& state) { FrameWithActive(state, 0); }
void FrameTenActiveTenThousandInactive(benchmark::State& state) { FrameWithActive(state, kBehaviours); }
BENCHMARK(FrameTenActive);
BENCHMARK(FrameTenActiveTenThousandInactive);

}  // namespace

int main(int argc, char** argv) {
  Debug::SetEcho(false);
  // The coroutine goal is per resume: the frame time is divided by kBehaviours, so 10 ns each
  // allows 100 microseconds a frame.
  return bench_support::RunWithRatios(
      argc, argv,
      {{"Update through the frame loop / raw virtual calls", "UpdateDispatchThroughFrames",
        "UpdateDispatchRawVirtualCalls", 1.5, true},
       {"10 active + 10,000 inactive / 10 active (frame cost)", "FrameTenActiveTenThousandInactive",
        "FrameTenActive", 2.0, true}},
      {{"Coroutine resume (10,000 routines waiting a frame)", "CoroutineResumes", kBehaviours, 10.0}}, {},
      {{"allocations per coroutine resume", "CoroutineResumes", "allocs_per_resume", 0.001, true}});
}
