// The updater's per-file work at the largest sizes it takes against sizes eight times smaller: a
// manifest of 65,535 entries against 8,191 (deletions are looked up as the manifest goes, so the cost
// must grow with the entries, not with their square), and a package of a 10,000-file tree extracted
// and copied into the staging folder against one of 1,250 files.
//
// Goals: each larger size takes at most 12 times as long as the smaller (1.5 times the time per entry
// or file), judged on the median of the repetitions and printed with their min and max.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>

#include "bench/support/RatioReporter.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/platform/ZipArchive.h"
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

// A package of `files` small files in 100 folders, stored as a release's loose assets are.
fs::path TreePackage(int files) {
  const fs::path path = Folder() / ("tree-" + std::to_string(files) + ".zip");
  if (fs::exists(path)) return path;
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  static const std::string kBody(512, 'x');
  for (int i = 0; i < files; ++i) {
    const std::string name = "tessivane_Data/folder-" + std::to_string(i % 100) + "/asset-" + std::to_string(i) +
                             ".dat";
    zip_source_t* source = zip_source_buffer(archive, kBody.data(), kBody.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  zip_close(archive);
  return path;
}

void ApplyDeletes(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  engine::Application::SetDataPath(Folder() / "install" / "tessivane_Data");
  fs::create_directories(Folder() / "install" / "tessivane_Data");
  fs::create_directories(Folder() / "target");
  const fs::path manifest = Manifest(entries);
  const auto install = ClientUpdater::CheckedInstallFolder();
  for (auto _ : state) {
    std::unordered_set<std::string> deletes;
    ClientUpdater::WorkLog log;
    if (!ClientUpdater::ApplyManifest(Folder(), Folder() / "target", manifest, install, deletes, log))
      state.SkipWithError("not applied");
  }
  state.SetItemsProcessed(state.iterations() * entries);
}

// What a package without a manifest costs: extracted into the work folder, then copied into staging.
void StageTree(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const fs::path package = TreePackage(files);
  const fs::path work = Folder() / "work";
  const fs::path target = Folder() / "staged";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(work);
    fs::remove_all(target);
    state.ResumeTiming();
    std::unordered_set<std::string> deletes;
    auto extracted = engine::ZipArchive::ExtractToFolder(package, work);
    if (!extracted || !ClientUpdater::CopyTree(work, target, deletes)) state.SkipWithError("not staged");
  }
  state.SetItemsProcessed(state.iterations() * files);
}

BENCHMARK(ApplyDeletes)->Arg(8191)->Arg(65535)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(StageTree)->Arg(1250)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  engine::Debug::SetEcho(false);
  fs::create_directories(Folder());
  const int result = bench_support::RunWithRatios(
      argc, argv,
      {{"manifest time, 65,535 / 8,191 entries", "ApplyDeletes/65535/iterations:3/real_time",
        "ApplyDeletes/8191/iterations:3/real_time", 12.0, true},
       {"tree staging time, 10,000 / 1,250 files", "StageTree/10000/iterations:1/real_time",
        "StageTree/1250/iterations:1/real_time", 12.0, true}});
  fs::remove_all(Folder());
  return result;
}
