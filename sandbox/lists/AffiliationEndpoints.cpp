#include "sandbox/lists/AffiliationEndpoints.h"

#include <optional>
#include <string>

#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/lists/AffiliationRules.h"
#include "tessivane/screens/lists/Protocol.h"

namespace sandbox {

namespace core = tessivane::core::protocol;
namespace lists = tessivane::lists;
using nlohmann::json;

namespace {

Reply Expired() {
  return Reply::Json({{core::kSuccessMember, false}, {core::kMessageMember, core::kSessionExpiredMessage}});
}

Reply Refused(std::string_view message, std::string_view code = {}) {
  json reply = {{core::kSuccessMember, false}, {core::kMessageMember, message}};
  if (!code.empty()) reply[lists::protocol::kAffiliationCodeMember] = code;
  return Reply::Json(reply);
}

Reply Accepted(std::string_view message) {
  return Reply::Json({{core::kSuccessMember, true}, {core::kMessageMember, message}});
}

std::string AffiliationOf(const json& player) {
  const auto counter = player.find(core::kCounterMember);
  if (counter == player.end() || !counter->is_object()) return {};
  const auto text = counter->find("text");
  return text != counter->end() && text->is_string() ? text->get<std::string>() : std::string();
}

int IntOf(const json& object, const char* member) {
  const auto value = object.find(member);
  return value != object.end() && value->is_number_integer() ? value->get<int>() : 0;
}

int LevelOf(const json& player) {
  const auto counter = player.find(core::kCounterMember);
  return counter != player.end() && counter->is_object() ? IntOf(*counter, "value") : 0;
}

void SetAffiliation(json& player, std::string_view kind, int level) {
  player[core::kCounterMember] = {{"text", kind}, {"value", level}};
}

// The session's player record, or none (the reply to send is then in `refusal`).
json* PlayerOf(const Request& request, Documents& documents, std::optional<Reply>& refusal) {
  const std::optional<std::string> user = SessionUser(request, documents);
  if (!user) {
    refusal = Expired();
    return nullptr;
  }
  auto players = documents.find(kCorePlayers);
  if (players == documents.end() || !players->second.contains(*user)) {
    refusal = Refused("unknown player");
    return nullptr;
  }
  return &players->second[*user];
}

}  // namespace

void InstallAffiliationEndpoints(Sandbox& server) {
  server.Route("POST", std::string(lists::protocol::kAffiliationChoicePath),
               [](const Request& request, Documents& documents) {
                 std::optional<Reply> refusal;
                 json* player = PlayerOf(request, documents, refusal);
                 if (player == nullptr) return *refusal;
                 if (!lists::MayJoinAffiliation(IntOf(*player, "level"), IntOf(*player, "statusA")))
                   return Refused("affiliations open at level 20 in the second stage");
                 if (lists::HasAffiliationKind(AffiliationOf(*player))) return Refused("already in an affiliation");
                 const std::string* kind = request.Field(lists::protocol::kAffiliationKindField);
                 if (kind == nullptr || lists::AffiliationKindNumber(*kind) == 0)
                   return Refused("no such affiliation");
                 SetAffiliation(*player, *kind, 0);
                 return Accepted("joined");
               });

  server.Route("POST", std::string(lists::protocol::kAffiliationActionPath),
               [](const Request& request, Documents& documents) {
                 std::optional<Reply> refusal;
                 json* player = PlayerOf(request, documents, refusal);
                 if (player == nullptr) return *refusal;
                 if (!lists::HasAffiliationKind(AffiliationOf(*player)))
                   return Refused("not in an affiliation", lists::protocol::kAffiliationNotMemberCode);
                 SetAffiliation(*player, lists::kAffiliationNoneText, 0);
                 return Accepted("left");
               });

  server.Route("POST", std::string(lists::protocol::kAffiliationLevelUpPath),
               [](const Request& request, Documents& documents) {
                 std::optional<Reply> refusal;
                 json* player = PlayerOf(request, documents, refusal);
                 if (player == nullptr) return *refusal;
                 const std::string kind = AffiliationOf(*player);
                 if (!lists::HasAffiliationKind(kind)) return Refused("not in an affiliation");
                 const int level = LevelOf(*player);
                 const std::optional<int32_t> cost = lists::AffiliationLevelCost(level + 1);
                 if (!cost) return Refused("the affiliation is at its highest level");
                 const int points = IntOf(*player, "statD");
                 if (points < *cost) return Refused("not enough affiliation points");
                 (*player)["statD"] = points - *cost;
                 SetAffiliation(*player, kind, level + 1);
                 return Accepted("level raised");
               });
}

}  // namespace sandbox
