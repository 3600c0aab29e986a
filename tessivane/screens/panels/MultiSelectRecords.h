/*
 * Holds the success flag and message text of the release reply, mapped to the JSON members named
 * in the core protocol.
 */
#pragma once
// The category release's reply.

#include <string>

#include "engine/json/JsonRecord.h"
#include "tessivane/core/Protocol.h"

namespace tessivane::panels {

struct SelectionReply {
  bool success = false;
  std::string message;
};
ENGINE_JSON_RECORD(SelectionReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember))

}  // namespace tessivane::panels
