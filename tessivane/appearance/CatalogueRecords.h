#pragma once
// The customisation screen's records: one catalogue entry as a card shows it, the reply of both list
// loads (catalogue and owned items) and the reply of a purchase or sale. Members keep the order in
// which the server writes them; JSON member names are in Protocol.h.

#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "tessivane/appearance/Protocol.h"

namespace tessivane::appearance {

struct CatalogueEntry {
  std::string key;       // item key
  std::string category;  // the catalogue's category text
  std::string iconKey;   // icon sprite key, or a colour name when no sprite has that key
  int requiredLevel = 0;
  int ownedCount = 0;
  int currencyAEnabled = 0;  // 1 = can be bought with currency A
  int currencyBEnabled = 0;  // 1 = can be bought with currency B
  int purchasePrice = 0;
  int salePrice = 0;
  int locked = 0;  // 1 = locked
  int extraValue = 0;
};

ENGINE_JSON_RECORD(CatalogueEntry, key, category, iconKey, requiredLevel, ownedCount, currencyAEnabled,
                   currencyBEnabled, purchasePrice, salePrice, locked, extraValue)

struct CatalogueListReply {
  bool success = false;
  std::string message;
  int pageCount = 0;
  std::vector<CatalogueEntry> entries;
};

ENGINE_JSON_RECORD(CatalogueListReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember),
                   ENGINE_JSON_FIELD(pageCount, protocol::kPageCountMember),
                   ENGINE_JSON_FIELD(entries, protocol::kEntriesMember))

struct TradeReply {
  bool success = false;
  std::string message;
  int amount = 0;
};

ENGINE_JSON_RECORD(TradeReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember),
                   ENGINE_JSON_FIELD(amount, protocol::kAmountMember))

}  // namespace tessivane::appearance
