// The software compositor: one 1280 x 720 frame of 200 sprites (128 x 128 texels at 100 per unit,
// so about 128 x 128 pixels each, some turned, scaled and tinted, with soft alpha edges, from eight
// different textures), drawn into a render texture over an opaque background. Goal: at most 10 ms per
// frame. A second case masks a quarter of the sprites.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "engine/Engine.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

// Both benchmarks call Render on the camera directly rather than running player frames, so their
// timed loops hold only the drawing. One draws the repeatable random scene that Scene builds from
// SoftDisc sprites, with the number of masked sprites as its argument; the other draws a single
// screen-filling sprite with chosen sprite and background alphas. Each creates its Player before
// any game object. Only the first has time goals in main.
constexpr int kSprites = 200;
constexpr int kTextures = 8;

// Alpha falls from 1 to 0 over the outer 8 texels of the radius. At size 128 the radius is 64:
// texel (0, 64) lies about 63.5 from the centre and gets 0.5 / 8, about 0.06, while the corners
// lie beyond the radius and clamp to 0.
Sprite* SoftDisc(int size, float blue) {
  auto* texture = NewObject<Texture2D>(size, size);
  const float radius = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
      const float edge = Mathf::Clamp01((radius - std::sqrt(dx * dx + dy * dy)) / 8.0f);
      texture->SetPixel(x, y, Color(x / float(size), y / float(size), blue, edge));
    }
  return Sprite::Create(texture, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)), {0.5f, 0.5f}, 100);
}

struct Scene {
  explicit Scene(int maskedSprites) {
    // A fixed seed gives each run the same layout, so timings stay comparable. Adding, removing or
    // reordering a Random call below moves all the sprites after it.
    Random::InitState(7);
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    // Half the view's height in units: 7.2 units over 720 pixels is 100 pixels per unit, which
    // matches the sprites' 100 texels per unit.
    camera->orthographicSize = 3.6f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.2f, 0.3f, 0.5f, 1.0f);
    camera->targetTexture = NewObject<RenderTexture>(1280, 720);
    std::vector<Sprite*> discs;
    for (int t = 0; t < kTextures; ++t) discs.push_back(SoftDisc(128, static_cast<float>(t) / kTextures));
    for (int i = 0; i < kSprites; ++i) {
      GameObject* go = GameObject::Create("Sprite");
      // The braces fix the order of the three draws (x, y, z); plain function arguments would
      // leave it to the compiler.
      go->transform()->SetPosition(
          {Random::Range(-6.4f, 6.4f), Random::Range(-3.6f, 3.6f), Random::Range(0.0f, 5.0f)});
      if (i % 3 == 0) go->transform()->SetLocalEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
      if (i % 4 == 0) go->transform()->SetLocalScale({Random::Range(0.7f, 1.4f), Random::Range(0.7f, 1.4f), 1});
      auto* r = go->AddComponent<SpriteRenderer>();
      r->sprite = discs[static_cast<std::size_t>(i % kTextures)];
      r->sortingOrder = i % 5;
      if (i % 2 == 0) r->color = Color(1, 0.8f, 0.6f, 0.9f);
      if (i < maskedSprites) r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    }
    if (maskedSprites > 0) {
      GameObject* maskObject = GameObject::Create("Mask");
      // The 1.28-unit disc becomes 7.68 x 5.12 units, so the mask spans only part of the 12.8 x
      // 7.2 view.
      maskObject->transform()->SetLocalScale({6, 4, 1});
      maskObject->AddComponent<SpriteMask>()->sprite = discs.front();
    }
  }
  Camera* camera = nullptr;
};

void BM_Frame200Sprites(benchmark::State& state) {
  Player player;
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    scene.camera->Render();
    benchmark::ClobberMemory();
  }
  state.counters["sprites"] = kSprites;
}
// The arguments become part of the names, masked:0 and masked:50, which main looks up. Changing
// kSprites changes the second name, so main must follow.
BENCHMARK(BM_Frame200Sprites)->Arg(0)->Arg(kSprites / 4)->ArgName("masked")->Unit(benchmark::kMillisecond);

// One sprite covering the whole frame: the cost per pixel of a copy (opaque), of a blend over an
// opaque background, and of the exact straight-alpha mix over a transparent one.
void BM_FullFrameSprite(benchmark::State& state) {
  Player player;
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 3.6f;
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color(0, 0, 0, static_cast<float>(state.range(1)) / 255.0f);
  camera->targetTexture = NewObject<RenderTexture>(1280, 720);
  auto* texture = NewObject<Texture2D>(1280, 720);
  // At 100 texels per unit this texture measures 12.8 x 7.2 units, exactly the camera's view.
  texture->SetPixels32(std::vector<Color32>(1280 * 720, Color32(10, 20, 30, static_cast<uint8_t>(state.range(0)))));
  GameObject::Create("Sprite")->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(texture,
                                                                                        Rect(0, 0, 1280, 720),
                                                                                        {0.5f, 0.5f}, 100);
  for (auto _ : state) {
    camera->Render();
    benchmark::ClobberMemory();
  }
  // An item is a pixel, 921,600 per frame, so the reported rate is pixels per second.
  state.SetItemsProcessed(state.iterations() * 1280 * 720);
}
BENCHMARK(BM_FullFrameSprite)
    ->Args({255, 255})
    ->Args({128, 255})
    ->Args({128, 0})
    ->ArgNames({"alpha", "background"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(
      argc, argv, {}, {},
      {{"frame of 200 sprites from 8 textures", "BM_Frame200Sprites/masked:0", "", 10.0},
       {"frame of 200 sprites from 8 textures, a quarter masked", "BM_Frame200Sprites/masked:50", "", 10.0}});
}
