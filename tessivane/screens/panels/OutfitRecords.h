#pragma once
// The replies of the outfit set panel (read with the engine's JSON utility).

#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/widgets/ItemDescriptionText.h"
#include "tessivane/screens/panels/OutfitProtocol.h"

namespace tessivane::panels {

// The server's look of one part of the set: its two numbers and a colour name.
struct OutfitLook {
  std::string key;  // the part it belongs to
  int32_t firstValue = 0;
  std::string partName;  // a colour name
  int32_t secondValue = 0;
};
ENGINE_JSON_RECORD(OutfitLook, ENGINE_JSON_FIELD(key, protocol::kOutfitLookKeyMember),
                   ENGINE_JSON_FIELD(firstValue, protocol::kOutfitLookFirstMember),
                   ENGINE_JSON_FIELD(partName, protocol::kOutfitLookPartMember),
                   ENGINE_JSON_FIELD(secondValue, protocol::kOutfitLookSecondMember))

// The set's description record: two texts and five numbers, as the description text takes them.
using OutfitItem = core::ItemStatsRecord;

struct OutfitStatusReply {
  bool success = false;
  bool owned = false;
  std::optional<std::vector<OutfitLook>> looks;
  std::optional<OutfitItem> item;
};
ENGINE_JSON_RECORD(OutfitStatusReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(owned, protocol::kOutfitOwnedMember),
                   ENGINE_JSON_FIELD(looks, protocol::kOutfitLooksMember),
                   ENGINE_JSON_FIELD(item, protocol::kOutfitItemMember))

struct AcquireOutfitReply {
  bool success = false;
  std::string message;
};
ENGINE_JSON_RECORD(AcquireOutfitReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember))

}  // namespace tessivane::panels
