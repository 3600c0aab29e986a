#pragma once
// The feed's reply records: a page of entries exchanged with one peer, a sent entry, the unread counts.
// JSON members are the field names (success and message as in ReplyBase).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "tessivane/core/Protocol.h"

namespace tessivane::core {

struct FeedMessage {
  // Grows with newer entries.
  int32_t id = 0;
  int32_t senderId = 0;
  std::string text;
  // "yyyy-MM-dd HH:mm:ss", invariant culture.
  std::string sentAt;
};
ENGINE_JSON_RECORD(FeedMessage, id, senderId, text, sentAt)

struct FeedPageReply {
  bool success = false;
  std::string message;
  // Oldest first.
  std::vector<FeedMessage> messages;
  // Older entries exist.
  bool hasOlder = false;
  // Whole seconds since the peer was last active, as decimal text.
  std::string lastActiveSeconds;
};
ENGINE_JSON_RECORD(FeedPageReply, ENGINE_JSON_FIELD(success, protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, protocol::kMessageMember), messages, hasOlder, lastActiveSeconds)

struct FeedSendReply {
  bool success = false;
  std::string message;
  // The entry as stored.
  FeedMessage sent;
};
ENGINE_JSON_RECORD(FeedSendReply, ENGINE_JSON_FIELD(success, protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, protocol::kMessageMember), sent)

struct FeedUnreadEntry {
  int32_t peerId = 0;
  int32_t count = 0;
};
ENGINE_JSON_RECORD(FeedUnreadEntry, peerId, count)

struct FeedUnreadReply {
  bool success = false;
  // None when the reply has no list (the counts then stay as they are).
  std::optional<std::vector<FeedUnreadEntry>> entries;
};
ENGINE_JSON_RECORD(FeedUnreadReply, ENGINE_JSON_FIELD(success, protocol::kSuccessMember), entries)

// Only its arrival matters.
struct FeedEmptyReply {};
ENGINE_JSON_RECORD(FeedEmptyReply)

}  // namespace tessivane::core
