// Reply text into a reply-shaped record through both readers and the tree view. Whatever the input,
// reading may only succeed or raise JsonError, and a record read once writes the same text again
// after a second round.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonConvert.h"
#include "engine/json/JsonNode.h"
#include "engine/json/JsonUtility.h"

namespace {

struct Entry {
  std::string key;
  int amount = 0;
  std::int64_t big = 0;
  float ratio = 0.0f;
  double precise = 0.0;
};
ENGINE_JSON_RECORD(Entry, key, amount, big, ratio, precise)

struct Reply {
  bool success = false;
  std::string message;
  int level = 0;
  std::vector<Entry> entries;
  std::vector<std::vector<int>> grid;
  std::array<int, 6> claims{};
  std::optional<int> option;
  std::optional<Entry> counter;
  engine::JsonNode extra;
  std::vector<std::string> keys;
};
ENGINE_JSON_RECORD(Reply, success, message, level, entries, grid, claims, option, counter, extra, keys)

void Walk(const engine::JsonNode& node, int depth) {
  if (depth > 80) __builtin_trap();  // the depth bound was not applied
  for (const auto& [key, value] : node.Entries()) Walk(value, depth + 1);
  for (const auto& element : node.Elements()) Walk(element, depth + 1);
}

template <class Read>
void CheckStable(Read read) {
  std::optional<Reply> first;
  try {
    first = read();
  } catch (const engine::JsonError&) {
    return;
  }
  if (!first) return;
  const std::string text = engine::JsonUtility::ToJson(*first);
  const auto second = engine::JsonConvert::DeserializeObject<Reply>(text);
  if (!second || engine::JsonUtility::ToJson(*second) != text) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckStable([&] { return engine::JsonUtility::FromJson<Reply>(text); });
  CheckStable([&] { return engine::JsonConvert::DeserializeObject<Reply>(text); });
  try {
    Walk(engine::JsonNode::Parse(text), 0);
  } catch (const engine::JsonError&) {
  }
  return 0;
}
