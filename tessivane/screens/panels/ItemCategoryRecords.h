#pragma once
// The records of the item category screen: the worn item of each wearable category, and the equip
// request's reply (success and message as in ReplyBase).

#include <string>

#include "engine/json/JsonRecord.h"
#include "tessivane/core/Protocol.h"

namespace tessivane::panels {

// Filled from the store: category 1 from outfit1, 2 from outfit3, 3 from outfit4, 4 from outfit2.
struct WornOutfit {
  std::string category1Item;
  std::string category2Item;
  std::string category3Item;
  std::string category4Item;
};

struct EquipReply {
  bool success = false;
  std::string message;
};
ENGINE_JSON_RECORD(EquipReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember))

}  // namespace tessivane::panels
