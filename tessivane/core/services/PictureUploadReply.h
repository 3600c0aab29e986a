#pragma once
// The reply to a picture upload. JSON members are the field names (success and message as in
// ReplyBase).

#include <string>

#include "engine/json/JsonRecord.h"
#include "tessivane/core/Protocol.h"

namespace tessivane::core {

struct PictureUploadReply {
  bool success = false;
  // For the caller when the server took the picture.
  std::string message;
  // For the caller when it did not.
  std::string errorText;
};
ENGINE_JSON_RECORD(PictureUploadReply, ENGINE_JSON_FIELD(success, protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, protocol::kMessageMember), errorText)

}  // namespace tessivane::core
