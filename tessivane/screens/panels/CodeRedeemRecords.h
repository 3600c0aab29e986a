#pragma once
// The reply of a code redemption: what the code grants (three currency amounts and reward rows) and
// the looks of the granted items. Any member may be absent.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "tessivane/appearance/LookRecords.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/panels/CodeRedeemProtocol.h"

namespace tessivane::panels {

struct CurrencyAmounts {
  int32_t first = 0;
  int32_t second = 0;
  int32_t third = 0;  // the transferable balance
};
ENGINE_JSON_RECORD(CurrencyAmounts, first, second, third)

struct RewardRow {
  std::string kind;  // the item's category, or the currency kind text
  std::string key;
  int32_t amount = 0;
};
ENGINE_JSON_RECORD(RewardRow, kind, key, amount)

struct RewardBundle {
  std::optional<CurrencyAmounts> currencies;
  std::optional<std::vector<RewardRow>> items;
};
ENGINE_JSON_RECORD(RewardBundle, ENGINE_JSON_FIELD(currencies, protocol::kCurrenciesMember),
                   ENGINE_JSON_FIELD(items, protocol::kRewardItemsMember))

struct RedeemCodeReply {
  bool success = false;
  std::string message;
  std::optional<RewardBundle> rewards;
  std::optional<std::vector<appearance::RewardLook>> looks;
};
ENGINE_JSON_RECORD(RedeemCodeReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember),
                   ENGINE_JSON_FIELD(rewards, protocol::kRewardsMember),
                   ENGINE_JSON_FIELD(looks, protocol::kLooksMember))

}  // namespace tessivane::panels
