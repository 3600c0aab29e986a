// The updater's file work against the peer tools, in the same run: applying a delta of a 30 MB file
// with about a third of it changed against bspatch (time and peak memory, each in a process of its
// own; bspatch's output is flushed to disk as ours is), extracting a 1 GB package against unzip (to
// a folder on disk and to one in RAM, /dev/shm, where the disk's speed is out of it), and hashing
// against `openssl dgst -sha256` (which, like ours, uses the processor's SHA instructions).
// The inputs are made once and kept under the temporary folder. Repetitions of the benchmarks are
// interleaved, so a slow spell of a loaded machine falls on both sides of a ratio.
//
// Goals: patch time <= bspatch's with at most a quarter of its peak memory; extraction >= 1.5 times
// unzip's speed (on disk and in RAM); hashing >= 0.9 of openssl's speed.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "engine/platform/Files.h"
#include "engine/platform/RandomAccessFile.h"
#include "engine/platform/Sha256.h"
#include "engine/platform/ZipArchive.h"
#include "tessivane/startup/DeltaPatcher.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using tessivane::startup::DeltaPatcher;

fs::path Folder() { return fs::temp_directory_path() / ("tessivane-bench-updater-" + std::to_string(::getuid())); }
// Named for how they are made, so that a change to that makes them again.
fs::path OldFile() { return Folder() / "old-2.bin"; }
fs::path NewFile() { return Folder() / "new-2.bin"; }
fs::path DeltaFile() { return Folder() / "delta-2.bsdiff"; }
fs::path PackageFile() { return Folder() / "package.zip"; }
std::string self;

// What is written goes to a folder of this process's own: the inputs are shared.
fs::path OutputFolder(const fs::path& under, const char* name) {
  return under / (std::string(name) + "-" + std::to_string(::getpid()));
}
fs::path RamFolder() { return "/dev/shm"; }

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

// Made once: a 30 MB file and its next version, about a third changed in 64 KiB stretches (bytes
// edited throughout, stretches new, dropped or inserted, as a rebuilt binary moves), their delta by
// bsdiff (about half a minute), and a 1 GB package of 64 files that deflate about 3 to 1.
bool Prepare() {
  fs::create_directories(Folder());
  if (!fs::exists(DeltaFile())) {
    std::mt19937 random(7);
    constexpr std::size_t kStretch = 64u << 10;
    std::vector<char> old(30u << 20);
    for (char& c : old) c = static_cast<char>(random());
    std::vector<char> changed;
    changed.reserve(old.size() + (1u << 20));
    for (std::size_t at = 0; at < old.size(); at += kStretch) {
      const auto from = old.begin() + static_cast<long>(at);
      const auto to = old.begin() + static_cast<long>(std::min(at + kStretch, old.size()));
      const unsigned pick = random() % 20;
      if (pick < 13) {  // as it was
        changed.insert(changed.end(), from, to);
      } else if (pick < 16) {  // edited: one byte in 50
        const std::size_t start = changed.size();
        changed.insert(changed.end(), from, to);
        for (std::size_t i = start + random() % 50; i < changed.size(); i += 50) changed[i] ^= 0x5A;
      } else if (pick < 18) {  // new bytes
        for (auto i = from; i != to; ++i) changed.push_back(static_cast<char>(random()));
      } else if (pick < 19) {  // dropped
      } else {                 // new bytes inserted before it
        for (int i = 0; i < 8192; ++i) changed.push_back(static_cast<char>(random()));
        changed.insert(changed.end(), from, to);
      }
    }
    WriteBytes(OldFile(), old);
    WriteBytes(NewFile(), changed);
    fs::path part = DeltaFile();
    part += ".part";
    if (Run({"bsdiff", OldFile(), NewFile(), part}).status != 0) return false;
    fs::rename(part, DeltaFile());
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

// Peak memory of each repetition, in the order they ran.
std::vector<double> oursPeakKib, bspatchPeakKib;

void PatchOurs(benchmark::State& state) {
  for (auto _ : state) {
    const Outcome outcome = Run(
        {self, "--apply-delta", OldFile(), DeltaFile(), OutputFolder(Folder(), "out-ours.bin")});
    if (outcome.status != 0) state.SkipWithError("the patch failed");
    oursPeakKib.push_back(static_cast<double>(outcome.peakKib));
    state.counters["peak_MiB"] = static_cast<double>(outcome.peakKib) / 1024.0;
  }
  fs::remove(OutputFolder(Folder(), "out-ours.bin"));
}

void PatchBspatch(benchmark::State& state) {
  for (auto _ : state) {
    // Then flushed to disk, as the updater's patched file is before it counts as written.
    const Outcome outcome = Run({"sh", "-c", "bspatch \"$0\" \"$1\" \"$2\" && sync \"$1\"", OldFile(),
                                 OutputFolder(Folder(), "out-bspatch.bin"), DeltaFile()});
    if (outcome.status != 0) state.SkipWithError("bspatch failed");
    bspatchPeakKib.push_back(static_cast<double>(outcome.peakKib));
    state.counters["peak_MiB"] = static_cast<double>(outcome.peakKib) / 1024.0;
  }
  fs::remove(OutputFolder(Folder(), "out-bspatch.bin"));
}

void ExtractOursTo(benchmark::State& state, const fs::path& out) {
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    auto extracted = engine::ZipArchive::ExtractToFolder(PackageFile(), out);
    if (!extracted) state.SkipWithError(extracted.error().c_str());
  }
  fs::remove_all(out);
}

void ExtractUnzipTo(benchmark::State& state, const fs::path& out) {
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    if (Run({"unzip", "-q", "-o", PackageFile(), "-d", out}).status != 0) state.SkipWithError("unzip failed");
  }
  fs::remove_all(out);
}

void ExtractOurs(benchmark::State& state) { ExtractOursTo(state, OutputFolder(Folder(), "extract-ours")); }
void ExtractUnzip(benchmark::State& state) { ExtractUnzipTo(state, OutputFolder(Folder(), "extract-unzip")); }
void ExtractOursInRam(benchmark::State& state) { ExtractOursTo(state, OutputFolder(RamFolder(), "extract-ours")); }
void ExtractUnzipInRam(benchmark::State& state) {
  ExtractUnzipTo(state, OutputFolder(RamFolder(), "extract-unzip"));
}

void HashOurs(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::Sha256::HexOfFile(PackageFile()));
}

void HashOpenssl(benchmark::State& state) {
  for (auto _ : state)
    if (Run({"openssl", "dgst", "-sha256", PackageFile()}).status != 0) state.SkipWithError("openssl failed");
}

// One iteration per repetition: the repetitions are what is interleaved and compared.
BENCHMARK(PatchOurs)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(PatchBspatch)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(ExtractOurs)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(ExtractUnzip)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(ExtractOursInRam)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(ExtractUnzipInRam)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(HashOurs)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(HashOpenssl)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// What the updater does with one patch entry: the old file and the delta read by ranges, the new
// file hashed as it is streamed to disk.
int ApplyDelta(const char* old, const char* delta, const char* out) {
  auto oldFile = engine::RandomAccessFile::Open(old, std::uint64_t{4} << 30);
  auto deltaFile = engine::RandomAccessFile::Open(delta, std::uint64_t{1} << 30);
  if (!oldFile || !deltaFile) return 1;
  const auto ranges = [](const engine::RandomAccessFile& file) {
    return DeltaPatcher::Input{file.size(), [&file](std::uint64_t offset, std::span<std::uint8_t> into) {
                                 return file.ReadAt(offset, into);
                               }};
  };
  const DeltaPatcher::Input oldBytes = ranges(*oldFile);
  const DeltaPatcher::Input deltaBytes = ranges(*deltaFile);
  engine::Sha256 hash;
  auto produce = [&](const engine::Files::ByteSink& write) -> engine::Result<void> {
    const DeltaPatcher::Sink sink = [&](std::string_view piece) {
      hash.Update(piece);
      return write(piece);
    };
    return DeltaPatcher::Apply(oldBytes, deltaBytes, sink);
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
  std::vector<char*> args(argv, argv + argc);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  if (std::none_of(args.begin(), args.end(), [](const char* a) {
        return std::strncmp(a, "--benchmark_enable_random_interleaving", 38) == 0;
      }))
    args.push_back(interleave);
  const int result = bench_support::RunWithRatios(
      static_cast<int>(args.size()), args.data(),
      {{"patch time, ours / bspatch", "PatchOurs/iterations:1/real_time", "PatchBspatch/iterations:1/real_time",
        1.0, true},
       {"extraction time on disk, ours / unzip", "ExtractOurs/iterations:1/real_time",
        "ExtractUnzip/iterations:1/real_time", 1.0 / 1.5, true},
       {"extraction time in RAM, ours / unzip", "ExtractOursInRam/iterations:1/real_time",
        "ExtractUnzipInRam/iterations:1/real_time", 1.0 / 1.5, true},
       {"hash time, ours / openssl dgst", "HashOurs/iterations:1/real_time", "HashOpenssl/iterations:1/real_time",
        1.0 / 0.9, true}});
  // Repetition i of one against repetition i of the other, as the time ratios are.
  std::vector<double> ratios;
  for (std::size_t i = 0; i < std::min(oursPeakKib.size(), bspatchPeakKib.size()); ++i)
    if (bspatchPeakKib[i] > 0) ratios.push_back(oursPeakKib[i] / bspatchPeakKib[i]);
  if (!ratios.empty()) {
    const bench_support::Spread s = bench_support::Spread::Of(ratios);
    std::printf("%-60s %8.3f (median of %zu; min %.3f, max %.3f)   goal <= 0.25: %s\n",
                "patch peak memory, ours / bspatch", s.median, s.count, s.min, s.max,
                s.median <= 0.25 ? "met" : "NOT met");
  }
  return result;
}
