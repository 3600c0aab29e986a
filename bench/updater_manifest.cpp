// The updater's manifest application at the largest manifest it takes (65,535 entries) against one
// eight times smaller: deletions are looked up as the manifest goes, so the cost must grow with the
// entries, not with their square.
//
// Goal: 65,535 entries take at most 12 times as long as 8,191 (1.5 times the time per entry).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/RatioReporter.h"
#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "tessivane/startup/ClientUpdater.h"

namespace {

namespace fs = std::filesystem;
using tessivane::startup::ClientUpdater;

fs::path Folder() { return fs::temp_directory_path() / ("tessivane-bench-manifest-" + std::to_string(::getpid())); }

fs::path Manifest(int entries) {
  const fs::path path = Folder() / ("manifest-" + std::to_string(entries) + ".json");
  if (fs::exists(path)) return path;
  std::ofstream out(path);
  out << "{\"entries\": [";
  for (int i = 0; i < entries; ++i)
    out << (i ? "," : "") << "{\"path\": \"data/folder-" << i % 256 << "/file-" << i
        << ".dat\", \"op\": \"delete\", \"sha256\": \"\"}";
  out << "]}\n";
  return path;
}

void ApplyDeletes(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  engine::Player player;
  engine::Application::SetDataPath(Folder() / "install" / "tessivane_Data");
  fs::create_directories(Folder() / "install" / "tessivane_Data");
  fs::create_directories(Folder() / "target");
  const fs::path manifest = Manifest(entries);
  ClientUpdater* updater = engine::GameObject::Create("Updater")->AddComponent<ClientUpdater>();
  updater->SetEnabled(false);
  for (auto _ : state) {
    updater->stagedDeletes.clear();
    if (!updater->ApplyManifest(Folder(), Folder() / "target", manifest)) state.SkipWithError("not applied");
  }
  state.SetItemsProcessed(state.iterations() * entries);
}

BENCHMARK(ApplyDeletes)->Arg(8191)->Arg(65535)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  engine::Debug::SetEcho(false);
  fs::create_directories(Folder());
  const int result = bench_support::RunWithRatios(argc, argv,
                                                  {{"manifest time, 65,535 / 8,191 entries",
                                                    "ApplyDeletes/65535/iterations:3/real_time",
                                                    "ApplyDeletes/8191/iterations:3/real_time", 12.0, true}});
  fs::remove_all(Folder());
  return result;
}
