#pragma once
// The list service's reply records: a page of listed players with two lists of pending entries, the
// replies of the actions, a listed player in detail, a status and two lookups. JSON members are the
// field names (success and message as in ReplyBase). Members the client does not read keep their place.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "tessivane/core/Protocol.h"

namespace tessivane::core {

struct ListActionReply {
  bool success = false;
  // Shown by the screens on failure.
  std::string message;
};
ENGINE_JSON_RECORD(ListActionReply, ENGINE_JSON_FIELD(success, protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, protocol::kMessageMember))

struct ListToggleReply {
  bool success = false;
  // The entry's new state.
  bool active = false;
};
ENGINE_JSON_RECORD(ListToggleReply, ENGINE_JSON_FIELD(success, protocol::kSuccessMember), active)

struct ListStatusReply {
  bool success = false;
  std::string message;
  std::string statusCode;
};
ENGINE_JSON_RECORD(ListStatusReply, ENGINE_JSON_FIELD(success, protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, protocol::kMessageMember), statusCode)

struct ListMatch {
  // The player id (also the picture key).
  int32_t id = 0;
  std::string accountName;
  // Shown when not empty, else accountName.
  std::string displayName;
  int32_t level = 0;  // not read
  std::string relation;
};
ENGINE_JSON_RECORD(ListMatch, id, accountName, displayName, level, relation)

struct ListSearchReply {
  bool success = false;
  std::string message;
  std::vector<ListMatch> players;
};
ENGINE_JSON_RECORD(ListSearchReply, ENGINE_JSON_FIELD(success, protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, protocol::kMessageMember), players)

struct ListMemberEntry {
  int32_t id = 0;
  std::string accountName;
  std::string displayName;
  int32_t level = 0;
  bool marked = false;
  bool active = false;
  std::string badgeKey;
};
ENGINE_JSON_RECORD(ListMemberEntry, id, accountName, displayName, level, marked, active, badgeKey)

struct ListPendingEntry {
  // What SendChoice and SendEntryActionB take.
  int32_t requestId = 0;
  // The player the entry refers to.
  int32_t userId = 0;
  std::string accountName;
  std::string displayName;
  int32_t level = 0;
  std::string createdAt;  // not read
};
ENGINE_JSON_RECORD(ListPendingEntry, requestId, userId, accountName, displayName, level, createdAt)

struct ListPageReply {
  bool success = false;
  std::string message;
  int32_t memberCount = 0;   // not read
  int32_t pendingCount = 0;  // not read
  std::vector<ListMemberEntry> players;
  std::vector<ListPendingEntry> incoming;
  std::vector<ListPendingEntry> outgoing;
  // From 1.
  int32_t page = 0;
  int32_t pageCount = 0;
  // Decimal ids of the two players linked to the account; empty when none.
  std::string firstLinkedId;
  std::string secondLinkedId;
};
ENGINE_JSON_RECORD(ListPageReply, ENGINE_JSON_FIELD(success, protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, protocol::kMessageMember), memberCount, pendingCount, players,
                   incoming, outgoing, page, pageCount, firstLinkedId, secondLinkedId)

// Item keys of a figure's four outfit slots: the first element of each list (empty text when the list
// is empty). The detail card applies them in the order a, d, b, c.
struct ListedPlayerOutfit {
  std::vector<std::string> a;
  std::vector<std::string> b;
  std::vector<std::string> c;
  std::vector<std::string> d;

  static const std::string& KeyOf(const std::vector<std::string>& slot) {
    static const std::string none;
    return slot.empty() ? none : slot.front();
  }
};
ENGINE_JSON_RECORD(ListedPlayerOutfit, a, b, c, d)

struct ListedPlayerRecord {
  bool success = false;
  std::string message;
  int32_t userId = 0;
  std::string name;
  int32_t level = 0;
  // A badge sprite key (under the badge folder).
  std::string badgeKey;
  // The card shows the first three.
  std::vector<std::string> iconKeys;
  bool flag = false;
  // The figure's look variant text.
  std::string colourKey;
  // HTML colour of the figure's tint; white when empty.
  std::string colourText;
  ListedPlayerOutfit look;
};
ENGINE_JSON_RECORD(ListedPlayerRecord, ENGINE_JSON_FIELD(success, protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, protocol::kMessageMember), userId, name, level, badgeKey, iconKeys,
                   flag, colourKey, colourText, look)

}  // namespace tessivane::core
