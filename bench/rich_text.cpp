// Laying out a 2,000-character label with markup and building its meshes (with and without parsing
// a new text first), with fixed metrics and with the shipped font, and what a colours-only vertex update
// costs against those rebuilds.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/RatioReporter.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextLabel.h"

namespace {

using namespace engine;

// Words with colour, bold, size and link tags, wrapped into many lines.
std::string MarkedUpText(int characters) {
  static const char* const kPieces[] = {
      "plain ", "<color=#FF8000>warm</color> ", "<b>bold</b> ", "<size=48>big</size> ", "<link=\"id\">link</link> ",
      "words\n"};
  std::string text;
  int visible = 0;
  for (int i = 0; visible < characters; ++i) {
    std::string piece = kPieces[i % 6];
    text += piece;
    bool inTag = false;
    for (char c : piece) {
      if (c == '<') inTag = true;
      if (!inTag) ++visible;
      if (c == '>') inTag = false;
    }
  }
  return text;
}

// The shipped font (content/resources/Config/Fonts.json names these files).
std::shared_ptr<const FontFaceSet> ShippedFaces() {
  static const std::shared_ptr<const FontFaceSet> faces = [] {
    auto set = std::make_shared<FontFaceSet>();
    std::string error;
    set->regular = FontFace::Open("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error);
    set->bold = FontFace::Open("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", error);
    return set->regular ? set : nullptr;
  }();
  return faces;
}

std::unique_ptr<TextLabel> MakeLabel(bool realFont = false) {
  auto label = std::make_unique<TextLabel>();
  if (realFont) label->SetFaces(ShippedFaces());
  label->SetRect({600, 400}, {0.5f, 0.5f});
  label->SetFontSize(24);
  label->SetText(MarkedUpText(2000));
  label->ForceMeshUpdate();
  return label;
}

void BM_FullRebuild(benchmark::State& state) {
  auto label = MakeLabel();
  for (auto _ : state) {
    label->SetHavePropertiesChanged(true);
    label->ForceMeshUpdate();
    benchmark::DoNotOptimize(label->mesh().vertices.data());
  }
  state.SetItemsProcessed(state.iterations() * label->textInfo().characterCount);
  state.counters["characters"] = label->textInfo().characterCount;
}
BENCHMARK(BM_FullRebuild);

// The same with the font's metrics: advances and kerning from the face's tables.
void BM_FullRebuildRealFont(benchmark::State& state) {
  auto label = MakeLabel(true);
  if (!label->faces()) {
    state.SkipWithError("the shipped font files did not open");
    return;
  }
  for (auto _ : state) {
    label->SetHavePropertiesChanged(true);
    label->ForceMeshUpdate();
    benchmark::DoNotOptimize(label->mesh().vertices.data());
  }
  state.SetItemsProcessed(state.iterations() * label->textInfo().characterCount);
}
BENCHMARK(BM_FullRebuildRealFont);

void BM_ParseAndRebuild(benchmark::State& state) {
  auto label = MakeLabel();
  const std::string texts[2] = {label->text() + " ", label->text()};
  int next = 0;
  for (auto _ : state) {
    label->SetText(texts[next]);  // a new text each time: parsed again
    next ^= 1;
    label->ForceMeshUpdate();
    benchmark::DoNotOptimize(label->mesh().vertices.data());
  }
  state.SetItemsProcessed(state.iterations() * label->textInfo().characterCount);
}
BENCHMARK(BM_ParseAndRebuild);

void BM_ColoursOnlyUpdate(benchmark::State& state) {
  auto label = MakeLabel();
  MeshInfo& record = label->textInfo().meshInfo[0];
  uint8_t shade = 0;
  for (auto _ : state) {
    record.colors32[0].r = ++shade;
    label->UpdateVertexData(VertexDataUpdateFlags::Colors32);
    benchmark::DoNotOptimize(label->mesh().colors32.data());
  }
  state.SetItemsProcessed(state.iterations() * label->textInfo().characterCount);
}
BENCHMARK(BM_ColoursOnlyUpdate);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(
      argc, argv,
      {{"full rebuild / colours-only update", "BM_FullRebuild", "BM_ColoursOnlyUpdate", 0, true},
       {"parse and rebuild / colours-only update", "BM_ParseAndRebuild", "BM_ColoursOnlyUpdate", 0, true},
       {"parse and rebuild / rebuild of the parsed text", "BM_ParseAndRebuild", "BM_FullRebuild", 0, true},
       {"rebuild with the font / with fixed metrics", "BM_FullRebuildRealFont", "BM_FullRebuild", 0, true}});
}
