// The whole screen: a 1280 x 720 frame of the customisation screen against the sandbox's catalogue
// (its camera's sprites, its canvases, and description labels bringing the visible glyphs to about
// 2,000), drawn as a capture draws it. Goal: at most half of a 60 Hz frame (8.33 ms).
//
// The text's own cost: a frame of the same 2,000 glyphs alone, drawn with the glyph cache emptied
// first (every cell rasterised, every label's glyphs placed and kept), and again with it full (the
// labels unchanged, so their kept pixels are blended); each less the same frame with the labels
// hidden (clearing the screen and the final opaque pass). Goal: the second at least 5 times cheaper.
// These three run five times each; the goal is judged on the median of the five, repetition against
// repetition. The cost of rasterising a cell is measured on its own.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/RatioReporter.h"
#include "content/Content.h"
#include "content/appearance/CustomizationScene.h"
#include "content/core/ServicesScene.h"
#include "engine/Engine.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Compositor.h"
#include "engine/render/Screen.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sandbox/GameServer.h"
#include "sandbox/Sandbox.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/appearance/CustomizationScreen.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/RequestTexts.h"
#include "tessivane/core/request/SessionManager.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kGlyphGoal = 2000;

const char* kDescription =
    "Woven from the linen of the river farms, light and cool; wear it on long marches. Price 120 coins.";

int VisibleGlyphs() {
  int count = 0;
  for (RichText* label : detail::EnabledLabels())
    for (const CharacterInfo& c : label->textInfo().characterInfo) count += c.isVisible ? 1 : 0;
  return count;
}

// An overlay panel of description lines, added until the screen shows about kGlyphGoal glyphs.
GameObject* AddDescriptions(int goal) {
  GameObject* canvasObject = GameObject::Create("Descriptions");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>()->sortingOrder = 10;
  for (int line = 0; VisibleGlyphs() < goal && line < 60; ++line) {
    GameObject* object = GameObject::Create("Line", canvasObject->transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta({900, 22});
    rect->SetAnchoredPosition({-120, 300 - 22.0f * line});
    auto* label = object->AddComponent<CanvasRichText>();
    label->SetFontSize(18 + line % 3);
    label->SetText(std::string(line % 2 ? "<color=#FFD070>" : "") + kDescription);
    label->SetEnableWordWrapping(false);
    label->ForceMeshUpdate();
  }
  return canvasObject;
}

// A player on the customisation screen, signed in against a loopback sandbox.
struct CustomisationScreen {
  std::unique_ptr<sandbox::Sandbox> server = std::make_unique<sandbox::Sandbox>();
  std::unique_ptr<Player> player;
  std::vector<Color32> pixels = std::vector<Color32>(static_cast<std::size_t>(kWidth) * kHeight);

  GameObject* descriptions = nullptr;

  explicit CustomisationScreen(bool withScene) {
    content::RegisterAll();
    sandbox::InstallGameEndpoints(*server);
    if (!server->Start()) throw std::runtime_error("the sandbox did not start");
    PlayerOptions options;
    options.resourcesFolder = content::ResourcesFolder();
    player = std::make_unique<Player>(options);
    Screen::SetResolution(kWidth, kHeight, false);
    if (withScene) Open();
    descriptions = AddDescriptions(kGlyphGoal);
    Settle();
  }
  ~CustomisationScreen() {
    player.reset();
    server->Stop();
  }

  void Settle() {
    for (int i = 0; i < 600 && WebRequest::InFlightCount() > 0; ++i) {
      WebRequest::PollAll(5);
      player->Frame();
    }
    player->Frame();
    player->Frame();
  }

  void Open() {
    auto config = std::make_unique<tessivane::core::ApiConfig>();
    config->baseUrl = server->BaseUrl();
    Resources::Add(std::string(tessivane::core::kApiConfigPath), std::move(config));
    content::core::BuildServices();
    player->Frame();
    tessivane::core::SessionManager::Instance->SetSession(
        sandbox::IssueSession(*server, sandbox::kFixturePlayerId));
    tessivane::core::PlayerDataStore::Instance->Fetch();
    SceneManager::LoadScene(std::string(content::appearance::kCustomizationScene));
    for (int i = 0; i < 3000; ++i) {
      WebRequest::PollAll(5);
      player->Frame();
      auto* screen = FindObjectOfType<tessivane::appearance::CustomizationScreen>();
      if (screen != nullptr && !screen->entriesByKey.empty()) break;
    }
  }

  void Draw() { detail::RenderScreen({pixels.data(), kWidth, kHeight}); }
};

void BM_CustomisationFrame(benchmark::State& state) {
  CustomisationScreen screen(true);
  screen.Draw();  // the glyphs in the cache, as in every frame after the first
  for (auto _ : state) {
    screen.Draw();
    benchmark::ClobberMemory();
  }
  state.counters["glyphs"] = VisibleGlyphs();
  state.counters["cards"] = static_cast<double>(FindObjectsOfType<SpriteRenderer>().size());
}
BENCHMARK(BM_CustomisationFrame);

// The text-only frame with its labels hidden: what the text frames cost besides the text.
void BM_FrameWithoutText(benchmark::State& state) {
  CustomisationScreen screen(false);
  screen.descriptions->SetActive(false);
  for (auto _ : state) {
    screen.Draw();
    benchmark::ClobberMemory();
  }
  state.counters["glyphs"] = VisibleGlyphs();
}
BENCHMARK(BM_FrameWithoutText);

void BM_TextFirstFrame(benchmark::State& state) {
  CustomisationScreen screen(false);
  for (auto _ : state) {
    state.PauseTiming();
    detail::GlyphCache::Get().Clear();
    state.ResumeTiming();
    screen.Draw();
    benchmark::ClobberMemory();
  }
  state.counters["glyphs"] = VisibleGlyphs();
  state.counters["cells"] = static_cast<double>(detail::GlyphCache::Get().size());
  state.counters["labels"] = static_cast<double>(detail::GlyphCache::Get().keptTexts());
}
BENCHMARK(BM_TextFirstFrame);

void BM_TextSecondFrame(benchmark::State& state) {
  CustomisationScreen screen(false);
  screen.Draw();
  for (auto _ : state) {
    screen.Draw();
    benchmark::ClobberMemory();
  }
  state.counters["glyphs"] = VisibleGlyphs();
}
BENCHMARK(BM_TextSecondFrame);

// What the cache saves per glyph: the printable ASCII set rasterised into 9 x 18 pixel cells.
void BM_RasteriseCells(benchmark::State& state) {
  CustomisationScreen screen(false);
  for (auto _ : state) {
    detail::GlyphCache::Get().Clear();
    for (char32_t code = 0x21; code < 0x7F; ++code)
      benchmark::DoNotOptimize(&detail::GlyphCache::Get().Cell(code, 9, 18, false, false));
  }
  state.SetItemsProcessed(state.iterations() * (0x7F - 0x21));
}
BENCHMARK(BM_RasteriseCells);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(
      argc, argv,
      {{"text's cost in a frame, empty glyph cache / full one", "BM_TextFirstFrame", "BM_TextSecondFrame", 5.0,
        false, "BM_FrameWithoutText"},
       {"text-only frame, empty glyph cache / full one", "BM_TextFirstFrame", "BM_TextSecondFrame", 0, false}},
      {{"customisation screen frame (goal: half of a 60 Hz frame)", "BM_CustomisationFrame", 1.0, 1e9 / 120.0}});
}
