// What the event system's raycast costs a frame: an overlay canvas of 1,000 images in nested
// panels (a scrolling list's worth), the pointer moving a pixel each frame over them, against the
// same frame with it moving outside the canvas's graphics, with it resting over them (a still
// pointer on a still screen is not raycast again), and resting while a widget on a small canvas of
// its own wobbles each frame (only that canvas is raycast again).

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

// A status canvas over the list with one dot under the pointer's row.
RectTransform* BuildWobblingDot() {
  GameObject* canvas = GameObject::Create("Status");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>()->sortingOrder = 1;
  canvas->AddComponent<GraphicRaycaster>();
  return Square(canvas->transform(), {0, 300}, 10);
}

// `moving`: the pointer steps between `point` and the pixel right of it, frame by frame. `wobble`:
// a dot on another canvas does so instead.
void FrameWithPointerAt(benchmark::State& state, Vector2 point, bool moving, bool wobble = false) {
  Player player;
  BuildCanvas();
  RectTransform* dot = wobble ? BuildWobblingDot() : nullptr;
  InputDriver::SetMousePosition(point);
  player.Frame();
  bool right = false;
  for (auto _ : state) {
    right = !right;
    if (moving) InputDriver::SetMousePosition({point.x + (right ? 1.0f : 0.0f), point.y});
    if (dot != nullptr) dot->SetAnchoredPosition({right ? 1.0f : 0.0f, 300});
    player.Frame();
  }
  state.counters["over_ui"] = EventSystem::current()->IsPointerOverGameObject() ? 1 : 0;
}

void BM_FramePointerOverGraphics(benchmark::State& state) { FrameWithPointerAt(state, {40, 65}, true); }
void BM_FramePointerOffTheCanvas(benchmark::State& state) { FrameWithPointerAt(state, {1270, 710}, true); }
void BM_FramePointerStillOverGraphics(benchmark::State& state) { FrameWithPointerAt(state, {40, 65}, false); }
void BM_FramePointerStillOtherCanvasMoving(benchmark::State& state) {
  FrameWithPointerAt(state, {40, 65}, false, true);
}
BENCHMARK(BM_FramePointerOverGraphics)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramePointerOffTheCanvas)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramePointerStillOverGraphics)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramePointerStillOtherCanvasMoving)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Debug::SetEcho(false);
  return bench_support::RunWithRatios(
      argc, argv, {}, {},
      {{"frame with a 1,000-image canvas, pointer moving over it", "BM_FramePointerOverGraphics", "", 0},
       {"frame with a 1,000-image canvas, pointer moving off it", "BM_FramePointerOffTheCanvas", "", 0},
       {"frame with a 1,000-image canvas, pointer still over it", "BM_FramePointerStillOverGraphics", "", 0},
       {"the same, a widget on another canvas moving", "BM_FramePointerStillOtherCanvasMoving", "", 0}});
}
