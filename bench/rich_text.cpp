// Laying out a 2,000-character label with markup and building its meshes, and what a colours-only
// vertex update costs against that full rebuild.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/text/TextLabel.h"

namespace {

using namespace engine;

// Words with colour, bold, size and link tags, wrapped into many lines.
std::string MarkedUpText(int characters) {
  static const char* const kPieces[] = {"plain ",
                                        "<color=#FF8000>warm</color> ",
                                        "<b>bold</b> ",
                                        "<size=48>big</size> ",
                                        "<link=\"id\">link</link> ",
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

std::unique_ptr<TextLabel> MakeLabel() {
  auto label = std::make_unique<TextLabel>();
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

void BM_ParseAndRebuild(benchmark::State& state) {
  auto label = MakeLabel();
  const std::string text = label->text();
  for (auto _ : state) {
    label->SetText(text + " ");  // a new text: parsed again
    label->ForceMeshUpdate();
    label->SetText(text);
    label->ForceMeshUpdate();
    benchmark::DoNotOptimize(label->mesh().vertices.data());
  }
  state.SetItemsProcessed(state.iterations() * 2 * label->textInfo().characterCount);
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

// Remembers each run's time per iteration so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  auto rebuild = reporter.times.find("BM_FullRebuild");
  auto colours = reporter.times.find("BM_ColoursOnlyUpdate");
  if (rebuild != reporter.times.end() && colours != reporter.times.end() && colours->second > 0)
    std::printf("full rebuild / colours-only update: %.1fx\n", rebuild->second / colours->second);
  return 0;
}
