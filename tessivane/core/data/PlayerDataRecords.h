#pragma once
// The records of the player-data fetch: its reply and the records nested in it and kept by the store.
// Members go under their field names on the wire (Protocol.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonNode.h"
#include "engine/json/JsonRecord.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/data/StoreProtocol.h"

namespace tessivane::core {

// One entry of a category list: an item key and how many the player holds.
struct CategoryEntry {
  std::string key;
  int32_t amount = 0;
};
ENGINE_JSON_RECORD(CategoryEntry, key, amount)

// A named group of keys; the store's groups are written back with JsonArrayHelper::ToJsonArray.
struct KeyGroup {
  std::string name;
  std::vector<std::string> keys;
};
ENGINE_JSON_RECORD(KeyGroup, name, keys)

// Milestone progress: a title, two numbers and the entries reached (day numbers).
struct MilestoneRecord {
  std::string title;
  int32_t countA = 0;
  int32_t countB = 0;
  std::optional<std::vector<int32_t>> entries;
};
ENGINE_JSON_RECORD(MilestoneRecord, title, countA, countB, entries)

// The player's affiliation: its name and level.
struct CounterRecord {
  std::string text;
  int32_t value = 0;
};
ENGINE_JSON_RECORD(CounterRecord, text, value)

// The reply of the player-data fetch. Optional members are those whose absence the store answers
// with a default of its own.
// The members' roles are the store's fields of the same names (PlayerDataStore.h).
struct PlayerDataReply {
  bool success = false;
  std::string message;
  int32_t userId = 0;
  std::string displayName;
  std::string variantText;
  std::string colourText;
  std::string listText;
  int32_t level = 0;
  int32_t levelProgress = 0;
  int32_t levelProgressTarget = 0;
  int32_t stageNumber = 0;
  std::string outfit1;
  std::string outfit2;
  std::string outfit3;
  std::string outfit4;
  std::optional<MilestoneRecord> milestone;
  std::optional<std::vector<int32_t>> milestoneClaims;
  int32_t flagA = 0;
  int32_t flagB = 0;
  engine::JsonNode extraValue;
  std::optional<CounterRecord> counter;
  int32_t statA = 0;
  int32_t statB = 0;
  int32_t statC = 0;
  int32_t statD = 0;
  std::vector<std::string> keyList;
  std::optional<std::string> selectedGroupName;
  std::optional<std::vector<KeyGroup>> keyGroups;
  std::vector<CategoryEntry> categoryList1;
  std::vector<CategoryEntry> categoryList2;
  std::vector<CategoryEntry> categoryList3;
  std::vector<CategoryEntry> categoryList4;
  std::vector<CategoryEntry> categoryList5;
  std::vector<CategoryEntry> categoryList6;
  std::vector<CategoryEntry> categoryList7;
  int32_t numberE = 0;
  std::optional<int32_t> optionA;
  std::optional<int32_t> optionB;
  std::optional<int32_t> optionC;
  int32_t firstVisitFlag = 0;
  int32_t numberF = 0;
  int32_t flagC = 0;
  int32_t statusA = 0;
  int32_t statusB = 0;
  int32_t statusC = 0;
  int32_t statusD = 0;
  std::string textA;
  std::string textB;
  std::string textC;
};
ENGINE_JSON_RECORD(PlayerDataReply, ENGINE_JSON_FIELD(success, protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, protocol::kMessageMember), userId, displayName, variantText,
                   colourText, listText, level, levelProgress, levelProgressTarget, stageNumber, outfit1, outfit2,
                   outfit3, outfit4, milestone, milestoneClaims, flagA, flagB, extraValue,
                   ENGINE_JSON_FIELD(counter, protocol::kCounterMember), statA, statB, statC, statD, keyList,
                   selectedGroupName, keyGroups, categoryList1, categoryList2, categoryList3, categoryList4,
                   categoryList5, categoryList6, categoryList7, numberE, optionA, optionB, optionC, firstVisitFlag,
                   numberF, flagC, statusA, statusB, statusC, statusD, textA, textB, textC)

}  // namespace tessivane::core
