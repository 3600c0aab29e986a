// Reading a player-data reply of about 20 KB into the client's own reply record, in MB/s, against nlohmann's own
// parse of the same text in the same run. The record readers read straight from the text, with no tree in between.
// Goal: the typed read at least 1.5 times the speed of the plain parse.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/RatioReporter.h"
#include "engine/json/JsonConvert.h"
#include "engine/json/JsonUtility.h"
#include "tessivane/core/data/PlayerDataRecords.h"

namespace {

using tessivane::core::CategoryEntry;
using tessivane::core::CounterRecord;
using tessivane::core::KeyGroup;
using tessivane::core::MilestoneRecord;
using tessivane::core::PlayerDataReply;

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
  MilestoneRecord milestone;
  milestone.title = "Season of Storms";
  milestone.countA = 4;
  milestone.countB = 9;
  milestone.entries = std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8};
  reply.milestone = milestone;
  reply.milestoneClaims = std::vector<int32_t>{1, 1, 0, 0, 1, 0};
  reply.extraValue = engine::JsonNode::Parse(R"({"event":"spring","weights":[0.25,0.5,0.25]})");
  reply.counter = CounterRecord{"Requests", 11};
  reply.selectedGroupName = "Group A";
  reply.keyGroups.emplace();
  for (const char* name : {"Group A", "Group B", "Group C"})
    reply.keyGroups->push_back({name, {"skill_fire_01", "skill_ice_02", "skill_wind_03", "skill_earth_04"}});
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

}  // namespace

int main(int argc, char** argv) {
  std::cout << "reply text: " << Reply().size() << " bytes\n";
  // The direct read must give the record the tree gives, or the speed means nothing.
  auto tree = engine::json_detail::ParseText(Reply(), {});
  PlayerDataReply fromTree{};
  engine::json_detail::ReadValue(*tree, fromTree, engine::json_detail::Profile::Convert, nullptr);
  if (engine::JsonUtility::ToJson(*engine::JsonConvert::DeserializeObject<PlayerDataReply>(Reply())) !=
      engine::JsonUtility::ToJson(fromTree)) {
    std::cerr << "the direct read and the tree read differ\n";
    return 1;
  }
  // Equal bytes per run, so the time ratio is the speed of each reader against nlohmann's parse.
  return bench_support::RunWithRatios(
      argc, argv,
      {{"typed record read speed / nlohmann parse speed", "NlohmannParse", "ReadTypedRecord", 1.5, false},
       {"JSON utility read speed / nlohmann parse speed", "NlohmannParse", "ReadUtilityRecord", 0, false}});
}
