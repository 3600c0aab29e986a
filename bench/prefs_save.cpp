// Saving and loading the player's preferences as the number of keys grows. 75,000 keys make a file
// of about 2 MB, within the bound; both directions must stay linear in the keys, so ten times the
// keys may cost about ten times the time (a quadratic save costs a hundred times). And what opening
// the settings panel costs a frame (three sliders, each storing and saving its volume), against the
// same three saves made on the spot: in a running player no frame waits for the disk.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/support/RatioReporter.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefsFile.h"
#include "engine/runtime/Player.h"

namespace {

constexpr int kFewKeys = 7500;
constexpr int kManyKeys = 75000;

engine::PrefMap Values(int keys) {
  engine::PrefMap values;
  for (int i = 0; i < keys; ++i) {
    const std::string key = "setting_" + std::to_string(i);
    if (i % 3 == 0)
      values.emplace(key, i);
    else if (i % 3 == 1)
      values.emplace(key, static_cast<float>(i) * 0.25f);
    else
      values.emplace(key, "value " + std::to_string(i));
  }
  return values;
}

void Serialize(benchmark::State& state) {
  const engine::PrefMap values = Values(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine::PrefsFile::Serialize(values));
}
BENCHMARK(Serialize)->Arg(kFewKeys)->Arg(kManyKeys)->Unit(benchmark::kMillisecond);

void Parse(benchmark::State& state) {
  const std::string text = engine::PrefsFile::Serialize(Values(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(engine::PrefsFile::Parse(text));
}
BENCHMARK(Parse)->Arg(kFewKeys)->Arg(kManyKeys)->Unit(benchmark::kMillisecond);

// The player's own path, on disk: a save (written, flushed, renamed) and a load of every key.
class OnDisk {
 public:
  explicit OnDisk(int keys)
      : root_(std::filesystem::temp_directory_path() / ("tessivane-bench-prefs-" + std::to_string(::getpid()))) {
    engine::Application::SetDataRoot(root_);
    engine::PlayerPrefs::Reload();
    engine::PlayerPrefs::DeleteAll();
    for (int i = 0; i < keys; ++i) engine::PlayerPrefs::SetInt("setting_" + std::to_string(i), i);
    engine::PlayerPrefs::Save();
  }
  ~OnDisk() {
    engine::PlayerPrefs::Reload();
    engine::Application::SetDataRoot({});
    std::filesystem::remove_all(root_);
  }

 private:
  std::filesystem::path root_;
};

void Save(benchmark::State& state) {
  OnDisk prefs(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::Save());
}
BENCHMARK(Save)->Arg(kManyKeys);

void Load(benchmark::State& state) {
  OnDisk prefs(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::PlayerPrefs::Reload();
    benchmark::DoNotOptimize(engine::PlayerPrefs::HasKey("setting_0"));
  }
}
BENCHMARK(Load)->Arg(kManyKeys);

void SetEveryKey(benchmark::State& state) {
  OnDisk prefs(0);
  const int keys = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine::PlayerPrefs::DeleteAll();
    for (int i = 0; i < keys; ++i) engine::PlayerPrefs::SetInt("setting_" + std::to_string(i), i);
  }
}
BENCHMARK(SetEveryKey)->Arg(kManyKeys);

void SaveThree(float value) {
  for (const char* name : {"volume 1", "volume 2", "volume 3"}) {
    engine::PlayerPrefs::SetFloat(name, value);
    engine::PlayerPrefs::Save();
  }
}

void FrameSavingThreeVolumes(benchmark::State& state) {
  OnDisk prefs(20);
  engine::Player player;
  float value = 0;
  for (auto _ : state) {
    SaveThree(value += 0.125f);
    player.Frame();
  }
  engine::PlayerPrefs::Flush();  // after the timed loop
}
BENCHMARK(FrameSavingThreeVolumes)->Unit(benchmark::kMicrosecond);

void ThreeSavesOnTheSpot(benchmark::State& state) {
  OnDisk prefs(20);
  float value = 0;
  for (auto _ : state) SaveThree(value += 0.125f);
}
BENCHMARK(ThreeSavesOnTheSpot)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const auto many = "/" + std::to_string(kManyKeys);
  const auto few = "/" + std::to_string(kFewKeys);
  // 2000 ns per key keeps 75,000 keys within 0.15 s each way.
  return bench_support::RunWithRatios(
      argc, argv,
      {{"serialize: time for 10x the keys / time for 1x (linear ~10)", "Serialize" + many, "Serialize" + few, 20,
        true},
       {"parse: time for 10x the keys / time for 1x (linear ~10)", "Parse" + many, "Parse" + few, 20, true}},
      {{"save to disk, per key", "Save" + many, kManyKeys, 2000},
       {"load from disk, per key", "Load" + many, kManyKeys, 2000},
       {"set in memory, per key", "SetEveryKey" + many, kManyKeys, 2000}},
      {{"a frame saving three volumes (the disk in the background)", "FrameSavingThreeVolumes", "", 0.5},
       {"three saves on the spot (the frame's cost before)", "ThreeSavesOnTheSpot", "", 0}});
}
