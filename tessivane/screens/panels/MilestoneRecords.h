#pragma once
// The milestone claim's reply: only the success flag is read.

#include "engine/json/JsonRecord.h"
#include "tessivane/core/Protocol.h"

namespace tessivane::panels {

struct MilestoneClaimReply {
  bool success = false;
};
ENGINE_JSON_RECORD(MilestoneClaimReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember))

}  // namespace tessivane::panels
