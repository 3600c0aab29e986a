#include "sandbox/core/FeedEndpoints.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "sandbox/RouteHelpers.h"
#include "tessivane/core/services/FeedProtocol.h"
#include "tessivane/core/services/FeedRecords.h"

namespace sandbox {

namespace core = tessivane::core;
namespace protocol = tessivane::core::protocol;
using nlohmann::json;
using routes::IntField;
using routes::IntMember;
using routes::RecordReply;
using routes::Refusal;
using routes::SessionExpired;
using routes::UserId;

namespace {

json& Feed(Documents& documents) {
  json& feed = documents[kCoreFeed];
  if (!feed.is_object()) feed = json::object();
  if (!feed["messages"].is_array()) feed["messages"] = json::array();
  if (!feed["nextId"].is_number_integer()) feed["nextId"] = 1;
  return feed;
}

core::FeedMessage ToMessage(const json& entry) {
  core::FeedMessage message;
  message.id = IntMember(entry, "id");
  message.senderId = IntMember(entry, "senderId");
  message.text = entry.value("text", std::string());
  message.sentAt = entry.value("sentAt", std::string());
  return message;
}

bool Between(const json& entry, int32_t a, int32_t b) {
  const int32_t from = IntMember(entry, "senderId");
  const int32_t to = IntMember(entry, "recipientId");
  return (from == a && to == b) || (from == b && to == a);
}

std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

Reply Page(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  const std::optional<int32_t> peer = IntField(request, protocol::kPeerIdField);
  if (!peer) return Refusal("no peer");
  const int32_t after = IntField(request, protocol::kAfterIdField).value_or(0);
  const int32_t before = IntField(request, protocol::kBeforeIdField).value_or(0);

  std::vector<core::FeedMessage> exchanged;
  for (const json& entry : Feed(documents)["messages"])
    if (Between(entry, *user, *peer)) exchanged.push_back(ToMessage(entry));
  std::sort(exchanged.begin(), exchanged.end(), [](const auto& x, const auto& y) { return x.id < y.id; });

  // [first, end) of the exchanged entries: the oldest ones after afterId, else the newest ones
  // (before beforeId when given).
  std::size_t first = 0;
  std::size_t end = exchanged.size();
  if (after > 0) {
    first = static_cast<std::size_t>(
        std::count_if(exchanged.begin(), exchanged.end(), [after](const auto& m) { return m.id <= after; }));
    end = std::min(end, first + kFeedPageSize);
  } else {
    if (before > 0)
      end = static_cast<std::size_t>(
          std::count_if(exchanged.begin(), exchanged.end(), [before](const auto& m) { return m.id < before; }));
    first = end > kFeedPageSize ? end - kFeedPageSize : 0;
  }

  core::FeedPageReply reply;
  reply.success = true;
  reply.messages.assign(exchanged.begin() + static_cast<std::ptrdiff_t>(first),
                        exchanged.begin() + static_cast<std::ptrdiff_t>(end));
  reply.hasOlder = first > 0;
  const json& active = Feed(documents)["lastActiveSeconds"];
  const std::string peerKey = routes::Key(*peer);
  if (active.is_object() && active.contains(peerKey) && active[peerKey].is_number_integer())
    reply.lastActiveSeconds = std::to_string(active[peerKey].get<int64_t>());
  return RecordReply(reply);
}

Reply Read(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  const std::optional<int32_t> peer = IntField(request, protocol::kPeerIdField);
  if (!peer) return Refusal("no peer");
  for (json& entry : Feed(documents)["messages"])
    if (IntMember(entry, "senderId") == *peer && IntMember(entry, "recipientId") == *user) entry["read"] = true;
  return Reply::Json({{protocol::kSuccessMember, true}});
}

Reply SendEntry(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  const std::optional<int32_t> peer = IntField(request, protocol::kRecipientIdField);
  const std::string* text = request.Field(protocol::kFeedTextField);
  if (!peer || *peer == *user) return Refusal("no such player");
  if (text == nullptr || text->find_first_not_of(" \t\r\n") == std::string::npos)
    return Refusal("Nothing to send.");
  if (text->size() > kFeedMaxTextBytes) return Refusal("The text is too long.");

  json& feed = Feed(documents);
  const int32_t id = feed["nextId"].get<int32_t>();
  feed["nextId"] = id + 1;
  json entry = {{"id", id},      {"senderId", *user},  {"recipientId", *peer},
                {"text", *text}, {"sentAt", UtcNow()}, {"read", false}};
  feed["messages"].push_back(entry);

  core::FeedSendReply reply;
  reply.success = true;
  reply.sent = ToMessage(entry);
  return RecordReply(reply);
}

Reply Unread(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  std::vector<core::FeedUnreadEntry> entries;
  for (const json& entry : Feed(documents)["messages"]) {
    if (IntMember(entry, "recipientId") != *user || entry.value("read", false)) continue;
    const int32_t sender = IntMember(entry, "senderId");
    auto counted = std::find_if(entries.begin(), entries.end(),
                                [sender](const auto& e) { return e.peerId == sender; });
    if (counted == entries.end()) {
      entries.push_back({sender, 1});
    } else {
      ++counted->count;
    }
  }
  core::FeedUnreadReply reply;
  reply.success = true;
  reply.entries = std::move(entries);
  return RecordReply(reply);
}

// The player left or paused the client: that is the player's last activity.
Reply Presence(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  json& feed = Feed(documents);
  if (!feed["lastActiveSeconds"].is_object()) feed["lastActiveSeconds"] = json::object();
  feed["lastActiveSeconds"][routes::Key(*user)] = 0;
  return Reply::Json({{protocol::kSuccessMember, true}});
}

}  // namespace

void InstallFeedEndpoints(Sandbox& server) {
  server.Route("POST", std::string(protocol::kFeedPagePath), Page);
  server.Route("POST", std::string(protocol::kFeedReadPath), Read);
  server.Route("POST", std::string(protocol::kFeedSendPath), SendEntry);
  server.Route("POST", std::string(protocol::kFeedUnreadPath), Unread);
  server.Route("POST", std::string(protocol::kFeedPresencePath), Presence);
}

}  // namespace sandbox
