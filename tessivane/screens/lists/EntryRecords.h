#pragma once
// The entry list's page reply, read with the engine JSON utility. The reply members are the field
// names; success and message are the core's.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "tessivane/core/Protocol.h"

namespace tessivane::lists {

struct EntryRecord {
  std::string key;
  int32_t firstValue = 0;
  bool available = false;
  int32_t secondValue = 0;
  int32_t primaryCount = 0;
  int32_t secondaryCount = 0;
  // Sent by the server, not read by the screen.
  int32_t extraA = 0;
  int32_t extraB = 0;
  // Starts left; -1 is unlimited.
  int32_t remaining = 0;
  int32_t amount = 0;
};
ENGINE_JSON_RECORD(EntryRecord, key, firstValue, available, secondValue, primaryCount, secondaryCount, extraA,
                   extraB, remaining, amount)

struct EntryPageReply {
  bool success = false;
  std::string message;
  // Sent by the server, not read by the screen.
  int64_t stamp = 0;
  int32_t totalCount = 0;
  int32_t pageSize = 0;
  int32_t pageCount = 0;
  // None when the reply holds no entries array.
  std::optional<std::vector<EntryRecord>> entries;
};
ENGINE_JSON_RECORD(EntryPageReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember), stamp, totalCount, pageSize,
                   pageCount, entries)

}  // namespace tessivane::lists
