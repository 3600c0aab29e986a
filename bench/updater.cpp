// The updater's file work against the peer tools, in the same run: applying a 30 MB delta against
// bspatch (time and peak memory, each in a process of its own), extracting a 1 GB package against
// unzip, and hashing against sha256sum. The inputs are made once and kept under the temporary folder.
//
// Goals: patch time <= bspatch's and peak memory below it; extraction >= 1.5 times unzip's speed;
// hashing >= 0.9 of sha256sum's speed.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "engine/platform/Files.h"
#include "engine/platform/MappedFile.h"
#include "engine/platform/Sha256.h"
#include "engine/platform/ZipArchive.h"
#include "tessivane/startup/DeltaPatcher.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using tessivane::startup::DeltaPatcher;

fs::path Folder() { return fs::temp_directory_path() / ("tessivane-bench-updater-" + std::to_string(::getuid())); }
fs::path OldFile() { return Folder() / "old.bin"; }
fs::path NewFile() { return Folder() / "new.bin"; }
fs::path DeltaFile() { return Folder() / "delta.bsdiff"; }
fs::path PackageFile() { return Folder() / "package.zip"; }
std::string self;

struct Outcome {
  int status = -1;
  long peakKib = 0;
};

// Runs a program to its end; its peak resident memory from the kernel's accounting. A spawned child
// starts with its parent's peak, so the parent's is first brought down to what it holds now.
Outcome Run(const std::vector<std::string>& argv) {
  std::ofstream("/proc/self/clear_refs") << "5";
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  Outcome outcome;
  if (::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) {
      outcome.status = WEXITSTATUS(status);
      outcome.peakKib = usage.ru_maxrss;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return outcome;
}

void WriteBytes(const fs::path& path, const std::vector<char>& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Made once: a 30 MB file and a copy with small edits, their delta by bsdiff, and a 1 GB package of
// 64 files that deflate about 3 to 1.
bool Prepare() {
  fs::create_directories(Folder());
  if (!fs::exists(DeltaFile())) {
    std::mt19937 random(7);
    std::vector<char> old(30u << 20);
    for (char& c : old) c = static_cast<char>(random());
    std::vector<char> changed = old;
    for (std::size_t at = 4096; at < changed.size(); at += 1u << 20) changed[at] = static_cast<char>(~changed[at]);
    changed.insert(changed.begin() + (15u << 20), 4096, 'x');
    WriteBytes(OldFile(), old);
    WriteBytes(NewFile(), changed);
    if (Run({"bsdiff", OldFile(), NewFile(), DeltaFile()}).status != 0) return false;
  }
  if (!fs::exists(PackageFile())) {
    const fs::path tree = Folder() / "tree";
    fs::create_directories(tree);
    std::mt19937 random(11);
    static const char kWords[][8] = {"update ", "client ", "patch  ", "delta  ",
                                     "archive", "player ", "folder ", "stream "};
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i) {
      std::vector<char> bytes(16u << 20);
      for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        const unsigned r = random();
        if (r % 4 == 0) {
          for (int k = 0; k < 8; ++k) bytes[at + k] = static_cast<char>(random());
        } else {
          std::copy_n(kWords[r % 8], 7, bytes.begin() + static_cast<long>(at));
          bytes[at + 7] = static_cast<char>('0' + r % 10);
        }
      }
      names.push_back("data/part-" + std::to_string(i) + ".bin");
      fs::create_directories(tree / "data");
      WriteBytes(tree / names.back(), bytes);
    }
    std::vector<std::string> zip = {"sh", "-c", "cd \"$0\" && zip -q -1 -r \"$1\" data", tree.string(),
                                    PackageFile().string()};
    if (Run(zip).status != 0) return false;
    fs::remove_all(tree);
  }
  return true;
}

long oursPeakKib = 0, bspatchPeakKib = 0;

void PatchOurs(benchmark::State& state) {
  for (auto _ : state) {
    const Outcome outcome = Run({self, "--apply-delta", OldFile(), DeltaFile(), Folder() / "out-ours.bin"});
    if (outcome.status != 0) state.SkipWithError("the patch failed");
    oursPeakKib = std::max(oursPeakKib, outcome.peakKib);
  }
  state.counters["peak_MiB"] = static_cast<double>(oursPeakKib) / 1024.0;
}

void PatchBspatch(benchmark::State& state) {
  for (auto _ : state) {
    const Outcome outcome = Run({"bspatch", OldFile(), Folder() / "out-bspatch.bin", DeltaFile()});
    if (outcome.status != 0) state.SkipWithError("bspatch failed");
    bspatchPeakKib = std::max(bspatchPeakKib, outcome.peakKib);
  }
  state.counters["peak_MiB"] = static_cast<double>(bspatchPeakKib) / 1024.0;
}

void ExtractOurs(benchmark::State& state) {
  const fs::path out = Folder() / "extract-ours";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    auto extracted = engine::ZipArchive::ExtractToFolder(PackageFile(), out);
    if (!extracted) state.SkipWithError(extracted.error().c_str());
  }
  fs::remove_all(out);
}

void ExtractUnzip(benchmark::State& state) {
  const fs::path out = Folder() / "extract-unzip";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    if (Run({"unzip", "-q", "-o", PackageFile(), "-d", out}).status != 0) state.SkipWithError("unzip failed");
  }
  fs::remove_all(out);
}

void HashOurs(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::Sha256::HexOfFile(PackageFile()));
}

void HashSha256sum(benchmark::State& state) {
  for (auto _ : state)
    if (Run({"sha256sum", PackageFile()}).status != 0) state.SkipWithError("sha256sum failed");
}

BENCHMARK(PatchOurs)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(PatchBspatch)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(ExtractOurs)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(ExtractUnzip)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(HashOurs)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(HashSha256sum)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// What the updater does with one patch entry: the old file mapped, the new one streamed to disk.
int ApplyDelta(const char* old, const char* delta, const char* out) {
  auto oldBytes = engine::MappedFile::Open(old, std::size_t{4} << 30);
  auto deltaBytes = engine::Files::ReadBytes(delta, std::size_t{1} << 30);
  if (!oldBytes || !deltaBytes) return 1;
  auto produce = [&](const engine::Files::ByteSink& write) -> engine::Result<void> {
    return DeltaPatcher::Apply(oldBytes->bytes(), *deltaBytes, write);
  };
  return engine::Files::WriteFileAtomicStreamed(out, produce) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--apply-delta") return ApplyDelta(argv[2], argv[3], argv[4]);
  self = fs::canonical("/proc/self/exe").string();
  // Made in a child, so that this process's peak memory stays low for the programs it starts.
  const pid_t maker = ::fork();
  if (maker == 0) ::_exit(Prepare() ? 0 : 1);
  int made = 1;
  if (maker < 0 || ::waitpid(maker, &made, 0) != maker || !WIFEXITED(made) || WEXITSTATUS(made) != 0) {
    std::fprintf(stderr, "bench_updater: cannot make the inputs (bsdiff and zip are needed)\n");
    return 1;
  }
  const int result =
      bench_support::RunWithRatios(argc, argv,
                                   {{"patch time, ours / bspatch", "PatchOurs/iterations:5/real_time",
                                     "PatchBspatch/iterations:5/real_time", 1.0, true},
                                    {"extraction time, ours / unzip", "ExtractOurs/iterations:3/real_time",
                                     "ExtractUnzip/iterations:3/real_time", 1.0 / 1.5, true},
                                    {"hash time, ours / sha256sum", "HashOurs/iterations:3/real_time",
                                     "HashSha256sum/iterations:3/real_time", 1.0 / 0.9, true}});
  if (oursPeakKib > 0 && bspatchPeakKib > 0) {
    const double ratio = static_cast<double>(oursPeakKib) / static_cast<double>(bspatchPeakKib);
    std::printf("%-60s %8.3f   goal < 1.00: %s\n", "patch peak memory, ours / bspatch", ratio,
                ratio < 1.0 ? "met" : "NOT met");
  }
  return result;
}
