/*
 * Answers three POST routes that change one player's affiliation, held as a text and a level in
 * the player's counter record. Each handler first gets the player through RequirePlayer, then runs
 * its checks, and writes only once they have passed, so a refusal leaves the document as it was.
 * The small helpers read and replace the counter record, while the rules for who may join, which
 * kinds exist and what a level costs come from the lists namespace.
 */
#include "sandbox/lists/AffiliationEndpoints.h"

#include <optional>
#include <string>

#include "sandbox/RouteHelpers.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/data/StoreProtocol.h"
#include "tessivane/screens/lists/AffiliationProtocol.h"
#include "tessivane/screens/lists/AffiliationRules.h"

namespace sandbox {

namespace core = tessivane::core::protocol;
namespace lists = tessivane::lists;
using nlohmann::json;

namespace {

// The code member is added only when a code is given; leaving is the one route here that passes
// one.
Reply Refused(std::string_view message, std::string_view code = {}) {
  json reply = {{core::kSuccessMember, false}, {core::kMessageMember, message}};
  if (!code.empty()) reply[lists::protocol::kAffiliationCodeMember] = code;
  return Reply::Json(reply);
}

// Gives an empty text when the counter record is missing, is not an object or holds no string, so
// the callers need no check of their own.
std::string AffiliationOf(const json& player) {
  const auto counter = player.find(core::kCounterMember);
  if (counter == player.end() || !counter->is_object()) return {};
  const auto text = counter->find("text");
  return text != counter->end() && text->is_string() ? text->get<std::string>() : std::string();
}

// A player without a counter record counts as level 0.
int LevelOf(const json& player) {
  const auto counter = player.find(core::kCounterMember);
  return counter != player.end() && counter->is_object() ? routes::IntMember(*counter, "value") : 0;
}

// Replaces the whole counter record, so text and level change together and any other member of it
// is dropped.
void SetAffiliation(json& player, std::string_view kind, int level) {
  player[core::kCounterMember] = {{"text", kind}, {"value", level}};
}

}  // namespace

void InstallAffiliationEndpoints(Sandbox& server) {
  server.Route("POST", std::string(lists::protocol::kAffiliationChoicePath),
               [](const Request& request, Documents& documents) {
                 routes::PlayerAccess access = routes::RequirePlayer(request, documents);
                 if (!access) return *access.refusal;
                 json* player = access.player;
                 if (!lists::MayJoinAffiliation(routes::IntMember(*player, "level"),
                                                routes::IntMember(*player, "statusA")))
                   return Refused("affiliations open at level 20 in the second stage");
                 if (lists::HasAffiliationKind(AffiliationOf(*player))) return Refused("already in an affiliation");
                 const std::string* kind = request.Field(lists::protocol::kAffiliationKindField);
                 // The number 0 stands for a text that names no kind.
                 if (kind == nullptr || lists::AffiliationKindNumber(*kind) == 0)
                   return Refused("no such affiliation");
                 SetAffiliation(*player, *kind, 0);
                 return routes::Accepted("joined");
               });

  server.Route("POST", std::string(lists::protocol::kAffiliationActionPath),
               [](const Request& request, Documents& documents) {
                 routes::PlayerAccess access = routes::RequirePlayer(request, documents);
                 if (!access) return *access.refusal;
                 json* player = access.player;
                 if (!lists::HasAffiliationKind(AffiliationOf(*player)))
                   return Refused("not in an affiliation", lists::protocol::kAffiliationNotMemberCode);
                 SetAffiliation(*player, lists::kAffiliationNoneText, 0);
                 return routes::Accepted("left");
               });

  server.Route("POST", std::string(lists::protocol::kAffiliationLevelUpPath),
               [](const Request& request, Documents& documents) {
                 routes::PlayerAccess access = routes::RequirePlayer(request, documents);
                 if (!access) return *access.refusal;
                 json* player = access.player;
                 // A copy, because SetAffiliation below overwrites the record the text was read
                 // from.
                 const std::string kind = AffiliationOf(*player);
                 if (!lists::HasAffiliationKind(kind)) return Refused("not in an affiliation");
                 const int level = LevelOf(*player);
                 // The cost is that of the level to reach: at level 2 the cost of level 3 is
                 // looked up, and no cost means the top has been reached.
                 const std::optional<int32_t> cost = lists::AffiliationLevelCost(level + 1);
                 if (!cost) return Refused("the affiliation is at its highest level");
                 const int points = routes::IntMember(*player, "statD");
                 if (points < *cost) return Refused("not enough affiliation points");
                 (*player)["statD"] = points - *cost;
                 SetAffiliation(*player, kind, level + 1);
                 return routes::Accepted("level raised");
               });
}

}  // namespace sandbox
