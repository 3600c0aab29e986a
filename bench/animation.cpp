// What animators cost a frame: advancing many looping states, with and without an event per frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/RatioReporter.h"
#include "engine/Engine.h"
#include "engine/anim/Animation.h"

namespace {

using namespace engine;

struct Sink : MonoBehaviour {
  int hits = 0;
  void OnHit() { ++hits; }
  ENGINE_MESSAGES(Sink, MonoBehaviour, ENGINE_MESSAGE(OnHit))
};

// range(0): animators; range(1): 1 when each clip fires an event every frame.
void BM_AnimatorsPerFrame(benchmark::State& state) {
  Player player;
  const float frame = 1.0f / 60.0f;
  auto* clip = NewObject<AnimationClip>("loop", state.range(1) ? frame : 1.0f, WrapMode::Loop);
  if (state.range(1)) {
    AnimationEvent hit;
    hit.time = frame / 2;
    hit.functionName = "OnHit";
    clip->AddEvent(hit);
  }
  auto* controller = NewObject<AnimatorController>("c");
  controller->AddState("loop", clip);
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* go = GameObject::Create("unit");
    go->AddComponent<Sink>();
    go->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
  }
  player.Frame();
  for (auto _ : state) player.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsPerFrame)->Args({1000, 0})->Args({1000, 1});

}  // namespace

// Report lines only, in repetitions that take turns like the other benches'.
int main(int argc, char** argv) { return bench_support::RunWithRatios(argc, argv, {}); }
