#pragma once
// The transfer screen's replies. Members go under their field names; the sandbox writes its replies
// through these same records.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace tessivane::panels {

struct TransferOpenReply {
  bool success = false;
  int32_t balance = 0;
};
ENGINE_JSON_RECORD(TransferOpenReply, success, balance)

struct RecipientReply {
  bool success = false;
  int32_t recipientId = 0;
  std::string recipientName;
  std::string message;
};
ENGINE_JSON_RECORD(RecipientReply, success, recipientId, recipientName, message)

struct TransferReply {
  bool success = false;
  std::string message;
};
ENGINE_JSON_RECORD(TransferReply, success, message)

// One past transfer: the other player and the amount (negative when the player sent it).
struct TransferHistoryRow {
  int32_t playerId = 0;
  std::string playerName;
  int32_t amount = 0;
  std::string date;
};
ENGINE_JSON_RECORD(TransferHistoryRow, playerId, playerName, amount, date)

struct TransferHistoryReply {
  bool success = false;
  std::vector<TransferHistoryRow> rows;
};
ENGINE_JSON_RECORD(TransferHistoryReply, success, rows)

}  // namespace tessivane::panels
