#pragma once
// ReplyBase: what every reply of the game server has in common. The reply check reads it; each request
// then reads the same text into a record of its own that starts with `success` and `message` under
// the same member names.

#include <string>

#include "engine/json/JsonRecord.h"
#include "tessivane/core/Protocol.h"

namespace tessivane::core {

struct ReplyBase {
  bool success = false;
  std::string message;
  bool redirect = false;
};

ENGINE_JSON_RECORD(ReplyBase, ENGINE_JSON_FIELD(success, protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, protocol::kMessageMember),
                   ENGINE_JSON_FIELD(redirect, protocol::kRedirectMember))

}  // namespace tessivane::core
