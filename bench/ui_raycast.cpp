// What the event system's raycast costs a frame: an overlay canvas of 1,000 images in nested
// panels (a scrolling list's worth), the pointer resting over one of them, against the same frame
// with the pointer outside the canvas's graphics.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/RatioReporter.h"
#include "engine/Engine.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Screen.h"
#include "engine/ui/UI.h"

namespace {

using namespace engine;

constexpr int kPanels = 50;
constexpr int kImagesPerPanel = 20;

// A square image centred at `offset` from its parent's centre.
RectTransform* Square(Transform* parent, Vector2 offset, float size) {
  GameObject* go = GameObject::Create("image", parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetSizeDelta({size, size});
  rt->SetAnchoredPosition(offset);
  go->AddComponent<Image>();
  return rt;
}

void BuildCanvas() {
  Screen::SetResolution(1280, 720, false);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<GraphicRaycaster>();
  GameObject* es = GameObject::Create("EventSystem");
  es->AddComponent<EventSystem>();
  es->AddComponent<StandaloneInputModule>();
  // Ten panels a row from the lower left, each with a grid of five items a row.
  for (int p = 0; p < kPanels; ++p) {
    RectTransform* panel = Square(canvas->transform(),
                                  {-600.0f + static_cast<float>(p % 10) * 120,
                                   -300.0f + static_cast<float>(p / 10) * 120},
                                  110);
    for (int i = 0; i < kImagesPerPanel; ++i)
      Square(panel, {-40.0f + static_cast<float>(i % 5) * 20, -30.0f + static_cast<float>(i / 5) * 20}, 18);
  }
}

void FrameWithPointerAt(benchmark::State& state, Vector2 point) {
  Player player;
  BuildCanvas();
  InputDriver::SetMousePosition(point);
  player.Frame();
  for (auto _ : state) player.Frame();
  state.counters["over_ui"] = EventSystem::current()->IsPointerOverGameObject() ? 1 : 0;
}

void BM_FramePointerOverGraphics(benchmark::State& state) { FrameWithPointerAt(state, {40, 65}); }
void BM_FramePointerOffTheCanvas(benchmark::State& state) { FrameWithPointerAt(state, {1270, 710}); }
BENCHMARK(BM_FramePointerOverGraphics)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramePointerOffTheCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Debug::SetEcho(false);
  return bench_support::RunWithRatios(
      argc, argv, {}, {},
      {{"frame with a 1,000-image canvas, pointer over it", "BM_FramePointerOverGraphics", "", 0},
       {"frame with a 1,000-image canvas, pointer off it", "BM_FramePointerOffTheCanvas", "", 0}});
}
