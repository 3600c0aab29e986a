#include "sandbox/core/ListEndpoints.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/TextTools.h"
#include "sandbox/RouteHelpers.h"
#include "tessivane/core/services/ListProtocol.h"
#include "tessivane/core/services/ListRecords.h"
#include "tessivane/screens/lists/PlayerListProtocol.h"

namespace sandbox {

namespace core = tessivane::core;
namespace protocol = tessivane::core::protocol;
using nlohmann::json;
using routes::IntField;
using routes::IntMember;
using routes::Key;
using routes::RecordReply;
using routes::Refusal;
using routes::SessionExpired;
using routes::UserId;

namespace {

constexpr std::size_t kMaxMatches = 10;
constexpr std::size_t kMaxLinked = 2;

json& Lists(Documents& documents) {
  json& lists = documents[kCoreLists];
  if (!lists.is_object()) lists = json::object();
  for (const char* name : {"players", "links", "linked"})
    if (!lists[name].is_object()) lists[name] = json::object();
  if (!lists["requests"].is_array()) lists["requests"] = json::array();
  if (!lists["nextRequestId"].is_number_integer()) lists["nextRequestId"] = 1;
  return lists;
}

const json* Player(json& lists, int32_t id) {
  const json& players = lists["players"];
  auto found = players.find(Key(id));
  return found != players.end() && found->is_object() ? &*found : nullptr;
}

json& Links(json& lists, int32_t id) {
  json& links = lists["links"][Key(id)];
  if (!links.is_array()) links = json::array();
  return links;
}

// The players on the owner's list linked to the account: at most kMaxLinked ids.
json& Linked(json& lists, int32_t owner) {
  json& linked = lists["linked"][Key(owner)];
  if (!linked.is_array()) linked = json::array();
  return linked;
}

json* Link(json& lists, int32_t owner, int32_t other) {
  for (json& link : Links(lists, owner))
    if (IntMember(link, "id") == other) return &link;
  return nullptr;
}

void Unlink(json& lists, int32_t owner, int32_t other) {
  // A player who leaves the list is no longer linked either.
  json& linked = Linked(lists, owner);
  linked.erase(std::remove(linked.begin(), linked.end(), json(other)), linked.end());
  json& links = Links(lists, owner);
  for (auto it = links.begin(); it != links.end(); ++it) {
    if (IntMember(*it, "id") == other) {
      links.erase(it);
      return;
    }
  }
}

json* RequestBetween(json& lists, int32_t from, int32_t to) {
  for (json& request : lists["requests"])
    if (IntMember(request, "from") == from && IntMember(request, "to") == to) return &request;
  return nullptr;
}

const char* Relation(json& lists, int32_t user, int32_t other) {
  if (user == other) return kRelationSelf;
  if (Link(lists, user, other) != nullptr) return kRelationListed;
  if (RequestBetween(lists, user, other) != nullptr) return kRelationRequested;
  if (RequestBetween(lists, other, user) != nullptr) return kRelationPending;
  return kRelationNone;
}

bool NameContains(const json& player, const std::string& search) {
  const std::string needle = engine::AsciiLower(search);
  return engine::AsciiLower(player.value("accountName", std::string())).find(needle) != std::string::npos ||
         engine::AsciiLower(player.value("displayName", std::string())).find(needle) != std::string::npos;
}

core::ListPendingEntry Pending(json& lists, const json& request, int32_t other) {
  core::ListPendingEntry entry;
  entry.requestId = IntMember(request, "requestId");
  entry.userId = other;
  entry.createdAt = request.value("createdAt", std::string());
  if (const json* player = Player(lists, other)) {
    entry.accountName = player->value("accountName", std::string());
    entry.displayName = player->value("displayName", std::string());
    entry.level = IntMember(*player, "level");
  }
  return entry;
}

core::ListMatch Match(json& lists, int32_t user, int32_t id, const json& player) {
  core::ListMatch match;
  match.id = id;
  match.accountName = player.value("accountName", std::string());
  match.displayName = player.value("displayName", std::string());
  match.level = IntMember(player, "level");
  match.relation = Relation(lists, user, id);
  return match;
}

Reply Page(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  json& lists = Lists(documents);
  const std::string* search = request.Field(protocol::kSearchField);

  std::vector<core::ListMemberEntry> members;
  for (const json& link : Links(lists, *user)) {
    const int32_t id = IntMember(link, "id");
    const json* player = Player(lists, id);
    if (player == nullptr || (search != nullptr && !NameContains(*player, *search))) continue;
    core::ListMemberEntry entry;
    entry.id = id;
    entry.accountName = player->value("accountName", std::string());
    entry.displayName = player->value("displayName", std::string());
    entry.level = IntMember(*player, "level");
    entry.marked = link.value("marked", false);
    entry.active = link.value("active", false);
    entry.badgeKey = player->value("badgeKey", std::string());
    members.push_back(std::move(entry));
  }

  core::ListPageReply reply;
  reply.success = true;
  const std::size_t pageSize = static_cast<std::size_t>(std::max(1, IntMember(lists, "pageSize")));
  reply.pageCount = static_cast<int32_t>(std::max<std::size_t>(1, (members.size() + pageSize - 1) / pageSize));
  reply.page = std::clamp(IntField(request, protocol::kPageField).value_or(1), 1, reply.pageCount);
  const std::size_t first = static_cast<std::size_t>(reply.page - 1) * pageSize;
  for (std::size_t i = first; i < members.size() && i < first + pageSize; ++i) reply.players.push_back(members[i]);
  reply.memberCount = static_cast<int32_t>(members.size());

  for (const json& pending : lists["requests"]) {
    if (IntMember(pending, "to") == *user)
      reply.incoming.push_back(Pending(lists, pending, IntMember(pending, "from")));
    if (IntMember(pending, "from") == *user)
      reply.outgoing.push_back(Pending(lists, pending, IntMember(pending, "to")));
  }
  reply.pendingCount = static_cast<int32_t>(reply.incoming.size());
  const json& linked = Linked(lists, *user);
  if (!linked.empty() && linked[0].is_number_integer())
    reply.firstLinkedId = std::to_string(linked[0].get<int32_t>());
  if (linked.size() > 1 && linked[1].is_number_integer())
    reply.secondLinkedId = std::to_string(linked[1].get<int32_t>());
  return RecordReply(reply);
}

Reply Done() { return Reply::Json({{protocol::kSuccessMember, true}, {protocol::kMessageMember, ""}}); }

// Accept or decline a pending entry addressed to the player.
Reply Choice(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  json& lists = Lists(documents);
  const std::optional<int32_t> entryId = IntField(request, protocol::kEntryIdField);
  const std::string* choice = request.Field(protocol::kChoiceField);
  if (choice == nullptr || (*choice != protocol::kAcceptText && *choice != protocol::kDeclineText))
    return Refusal("Unknown choice.");
  json& requests = lists["requests"];
  for (auto it = requests.begin(); it != requests.end(); ++it) {
    if (!entryId || IntMember(*it, "requestId") != *entryId || IntMember(*it, "to") != *user) continue;
    const int32_t from = IntMember(*it, "from");
    requests.erase(it);
    if (*choice == protocol::kAcceptText) {
      Links(lists, *user).push_back({{"id", from}, {"marked", false}, {"active", true}});
      Links(lists, from).push_back({{"id", *user}, {"marked", false}, {"active", true}});
    }
    return Done();
  }
  return Refusal("No such request.");
}

// Action A: ask another player to be listed.
Reply Ask(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  json& lists = Lists(documents);
  const std::optional<int32_t> id = IntField(request, protocol::kIdField);
  if (!id || *id == *user || Player(lists, *id) == nullptr) return Refusal("No such player.");
  const std::string relation = Relation(lists, *user, *id);
  if (relation != kRelationNone) return Refusal("Already " + relation + ".");
  const int32_t requestId = IntMember(lists, "nextRequestId");
  lists["nextRequestId"] = requestId + 1;
  lists["requests"].push_back({{"requestId", requestId}, {"from", *user}, {"to", *id}, {"createdAt", ""}});
  return Done();
}

// Action B: withdraw one of the player's own pending entries.
Reply Cancel(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  json& requests = Lists(documents)["requests"];
  const std::optional<int32_t> entryId = IntField(request, protocol::kEntryIdField);
  for (auto it = requests.begin(); it != requests.end(); ++it) {
    if (entryId && IntMember(*it, "requestId") == *entryId && IntMember(*it, "from") == *user) {
      requests.erase(it);
      return Done();
    }
  }
  return Refusal("No such request.");
}

// Action C: unlist a listed player, both ways.
Reply Remove(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  json& lists = Lists(documents);
  const std::optional<int32_t> id = IntField(request, protocol::kIdField);
  if (!id || Link(lists, *user, *id) == nullptr) return Refusal("Not listed.");
  Unlink(lists, *user, *id);
  Unlink(lists, *id, *user);
  return Done();
}

Reply Toggle(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  json& lists = Lists(documents);
  const std::optional<int32_t> id = IntField(request, protocol::kToggleIdField);
  core::ListToggleReply reply;
  if (json* link = id ? Link(lists, *user, *id) : nullptr) {
    (*link)["active"] = !link->value("active", false);
    reply.success = true;
    reply.active = (*link)["active"].get<bool>();
  }
  return RecordReply(reply);
}

Reply Detail(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  json& lists = Lists(documents);
  const std::optional<int32_t> id = IntField(request, protocol::kIdField);
  const json* player = id ? Player(lists, *id) : nullptr;
  if (player == nullptr) return Refusal("No such player.");
  // The directory entry is the record's own shape; read it as the client would.
  std::optional<core::ListedPlayerRecord> record = engine::JsonUtility::FromJson<core::ListedPlayerRecord>(
      player->dump());
  record->success = true;
  record->userId = *id;
  record->name = player->value("accountName", std::string());
  return RecordReply(*record);
}

Reply Status(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  json& lists = Lists(documents);
  const std::optional<int32_t> id = IntField(request, protocol::kIdField);
  if (!id || Player(lists, *id) == nullptr) return Refusal(std::string(tessivane::lists::kLinkServerTextA));
  if (Link(lists, *user, *id) == nullptr) return Refusal(std::string(tessivane::lists::kLinkServerTextB));
  // The link toggle: a linked player is unlinked, another one linked while there is room.
  json& linked = Linked(lists, *user);
  core::ListStatusReply reply;
  reply.success = true;
  auto at = std::find(linked.begin(), linked.end(), json(*id));
  if (at != linked.end()) {
    linked.erase(at);
    reply.statusCode = kRelationNone;
  } else if (linked.size() >= kMaxLinked) {
    return Refusal("Two players are linked already.");
  } else {
    linked.push_back(*id);
    reply.statusCode = kRelationListed;
  }
  return RecordReply(reply);
}

Reply FindNumber(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  json& lists = Lists(documents);
  const std::optional<int32_t> number = IntField(request, protocol::kNumberField);
  const json* player = number ? Player(lists, *number) : nullptr;
  if (player == nullptr) return Refusal("No player has that number.");
  core::ListSearchReply reply;
  reply.success = true;
  reply.players.push_back(Match(lists, *user, *number, *player));
  return RecordReply(reply);
}

Reply FindText(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  json& lists = Lists(documents);
  const std::string* text = request.Field(protocol::kLookupTextField);
  if (text == nullptr || text->empty()) return Refusal("Type a name to look for.");
  core::ListSearchReply reply;
  reply.success = true;
  for (const auto& [key, player] : lists["players"].items()) {
    const std::optional<int32_t> id = routes::ParseId(key);
    if (!id || *id == *user || !NameContains(player, *text)) continue;
    reply.players.push_back(Match(lists, *user, *id, player));
    if (reply.players.size() == kMaxMatches) break;
  }
  if (reply.players.empty()) return Refusal("No player has that name.");
  return RecordReply(reply);
}

}  // namespace

void InstallListEndpoints(Sandbox& server) {
  server.Route("POST", std::string(protocol::kListPagePath), Page);
  server.Route("POST", std::string(protocol::kListChoicePath), Choice);
  server.Route("POST", std::string(protocol::kListActionAPath), Ask);
  server.Route("POST", std::string(protocol::kListActionBPath), Cancel);
  server.Route("POST", std::string(protocol::kListActionCPath), Remove);
  server.Route("POST", std::string(protocol::kListTogglePath), Toggle);
  server.Route("POST", std::string(protocol::kListDetailPath), Detail);
  server.Route("POST", std::string(protocol::kListStatusPath), Status);
  server.Route("POST", std::string(protocol::kListNumberLookupPath), FindNumber);
  server.Route("POST", std::string(protocol::kListTextLookupPath), FindText);
}

}  // namespace sandbox
