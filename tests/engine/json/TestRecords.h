/*
 * Declares plain structs and, beside each, a macro listing its JSON fields, covering scalars, an
 * enum, nested containers, optionals and inherited fields.
 */
#pragma once
// Reply-shaped records shared by the JSON tests.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonNode.h"
#include "engine/json/JsonRecord.h"

namespace jsontest {

struct ReplyBase {
  bool success = false;
  std::string message;
  bool redirect = false;
};
ENGINE_JSON_RECORD(ReplyBase, success, message, redirect)

struct Counter {
  std::string text;
  int value = 0;
};
ENGINE_JSON_RECORD(Counter, text, value)

enum class State { Idle = 0, Checking = 1, Failed = 6 };

struct Reply : ReplyBase {
  // A default other than 0 tells an untouched field from one read as 0.
  int level = 7;
  std::int64_t big = 0;
  float ratio = 0.0f;
  double precise = 0.0;
  State state = State::Idle;
  std::vector<Counter> counters;
  std::vector<std::vector<int>> grid;
  std::array<int, 3> claims{};
  std::optional<int> optionA;
  std::optional<Counter> counter;
  engine::JsonNode extra;
  std::string renamed;
};
// Names the base so that its three fields belong to the record too; `renamed` appears in JSON as
// "other_name".
ENGINE_JSON_RECORD_DERIVED(Reply, ReplyBase, level, big, ratio, precise, state, counters, grid, claims, optionA,
                           counter, extra, ENGINE_JSON_FIELD(renamed, "other_name"))

struct KeyGroup {
  std::string name;
  std::vector<std::string> keys;
};
ENGINE_JSON_RECORD(KeyGroup, name, ENGINE_JSON_FIELD(keys, "skillKeys"))

}  // namespace jsontest
