// Reading a player-data reply of about 20 KB into its record, in MB/s, against nlohmann's own parse
// of the same text in the same run. The record readers parse with nlohmann and then map, so the
// ratio printed at the end is the cost of the mapping (1.0 would be free).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonConvert.h"
#include "engine/json/JsonUtility.h"

namespace {

struct CategoryEntry {
  std::string key;
  int amount = 0;
};
ENGINE_JSON_RECORD(CategoryEntry, key, amount)

struct KeyGroup {
  std::string name;
  std::vector<std::string> keys;
};
ENGINE_JSON_RECORD(KeyGroup, name, keys)

struct MilestoneRecord {
  std::string title;
  int countA = 0;
  int countB = 0;
  std::vector<int> entries;
};
ENGINE_JSON_RECORD(MilestoneRecord, title, countA, countB, entries)

struct CounterRecord {
  std::string text;
  int value = 0;
};
ENGINE_JSON_RECORD(CounterRecord, text, value)

// The shape of the client's player-data reply.
struct PlayerDataReply {
  bool success = false;
  std::string message;
  int userId = 0;
  std::string displayName, variantText, colourText, listText;
  int level = 0, levelProgress = 0, levelProgressTarget = 0, stageNumber = 0;
  std::string outfit1, outfit2, outfit3, outfit4;
  std::optional<MilestoneRecord> milestone;
  std::vector<int> milestoneClaims;
  int flagA = 0, flagB = 0;
  engine::JsonNode extraValue;
  std::optional<CounterRecord> counter;
  int statA = 0, statB = 0, statC = 0, statD = 0;
  std::vector<std::string> keyList;
  std::string selectedGroupName;
  std::vector<KeyGroup> keyGroups;
  std::vector<CategoryEntry> categoryList1, categoryList2, categoryList3, categoryList4, categoryList5,
      categoryList6, categoryList7;
  int numberE = 0;
  std::optional<int> optionA, optionB, optionC;
  int firstVisitFlag = 0, numberF = 0, flagC = 0;
  int statusA = 0, statusB = 0, statusC = 0, statusD = 0;
  std::string textA, textB, textC;
};
ENGINE_JSON_RECORD(PlayerDataReply, success, message, userId, displayName, variantText, colourText, listText, level,
                   levelProgress, levelProgressTarget, stageNumber, outfit1, outfit2, outfit3, outfit4, milestone,
                   milestoneClaims, flagA, flagB, extraValue, counter, statA, statB, statC, statD, keyList,
                   selectedGroupName, keyGroups, categoryList1, categoryList2, categoryList3, categoryList4,
                   categoryList5, categoryList6, categoryList7, numberE, optionA, optionB, optionC, firstVisitFlag,
                   numberF, flagC, statusA, statusB, statusC, statusD, textA, textB, textC)

std::string MakeReply() {
  PlayerDataReply reply;
  reply.success = true;
  reply.message = "Player data loaded";
  reply.userId = 48213;
  reply.displayName = "Wanderer of the Eastern Reach";
  reply.variantText = "Variant2";
  reply.colourText = "#A0C4FF";
  reply.listText = "[3,7,12,19,23]";
  reply.level = 37;
  reply.levelProgress = 1520;
  reply.levelProgressTarget = 4000;
  reply.outfit1 = "coat_of_dawn";
  reply.milestone = MilestoneRecord{"Season of Storms", 4, 9, {1, 2, 3, 4, 5, 6, 7, 8}};
  reply.milestoneClaims = {1, 1, 0, 0, 1, 0};
  reply.extraValue = engine::JsonNode::Parse(R"({"event":"spring","weights":[0.25,0.5,0.25]})");
  reply.counter = CounterRecord{"Requests", 11};
  reply.selectedGroupName = "Group A";
  for (const char* name : {"Group A", "Group B", "Group C"})
    reply.keyGroups.push_back({name, {"skill_fire_01", "skill_ice_02", "skill_wind_03", "skill_earth_04"}});
  reply.optionA = 1;
  reply.textA = "Welcome back";
  const std::vector<std::vector<CategoryEntry>*> lists = {&reply.categoryList1, &reply.categoryList2,
                                                          &reply.categoryList3, &reply.categoryList4,
                                                          &reply.categoryList5, &reply.categoryList6,
                                                          &reply.categoryList7};
  for (int i = 0;; ++i) {
    const std::string text = engine::JsonUtility::ToJson(reply);
    if (text.size() >= 20000) return text;
    lists[i % 7]->push_back({"item_" + std::to_string(i) + "_of_the_catalogue", i * 7 % 100});
    if (i % 5 == 0) reply.keyList.push_back("key_" + std::to_string(i));
  }
}

const std::string& Reply() {
  static const std::string text = MakeReply();
  return text;
}

void ReadTypedRecord(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::JsonConvert::DeserializeObject<PlayerDataReply>(Reply()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Reply().size()));
}
BENCHMARK(ReadTypedRecord);

void ReadUtilityRecord(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::JsonUtility::FromJson<PlayerDataReply>(Reply()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Reply().size()));
}
BENCHMARK(ReadUtilityRecord);

void NlohmannParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Reply()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Reply().size()));
}
BENCHMARK(NlohmannParse);

// Remembers each benchmark's throughput so the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      const auto found = run.counters.find("bytes_per_second");
      if (found != run.counters.end()) bytesPerSecond[run.benchmark_name()] = found->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> bytesPerSecond;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto& rates = reporter.bytesPerSecond;
  std::cout << "\nreply text: " << Reply().size() << " bytes\n";
  const auto base = rates.find("NlohmannParse");
  if (base == rates.end() || base->second <= 0) return 0;
  for (const char* name : {"ReadTypedRecord", "ReadUtilityRecord"}) {
    const auto found = rates.find(name);
    if (found == rates.end()) continue;
    std::cout << name << ": " << found->second / 1e6 << " MB/s, " << found->second / base->second
              << " x nlohmann's parse (" << base->second / 1e6 << " MB/s)\n";
  }
  return 0;
}
