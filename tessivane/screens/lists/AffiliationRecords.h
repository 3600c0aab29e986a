#pragma once
// The replies of the affiliation requests (success and message as in ReplyBase).

#include <string>

#include "engine/json/JsonRecord.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/lists/AffiliationProtocol.h"

namespace tessivane::lists {

// The leave request's reply; `code` names why it was refused (empty otherwise).
struct AffiliationActionReply {
  bool success = false;
  std::string message;
  std::string code;
};
ENGINE_JSON_RECORD(AffiliationActionReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember),
                   ENGINE_JSON_FIELD(code, protocol::kAffiliationCodeMember))

struct AffiliationLevelUpReply {
  bool success = false;
  std::string message;
};
ENGINE_JSON_RECORD(AffiliationLevelUpReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember))

}  // namespace tessivane::lists
