/*
 * Shows and hands out two items that a player can claim once each, the second only after the
 * first. Both routes read the flags through ClaimsOf and the level rule through Eligible, so the
 * status and the claim decide from the same facts. The claims are kept by user id inside the item
 * pair document, while the item itself goes to the player's own list.
 */
#include <string>

#include "sandbox/RouteHelpers.h"
#include "sandbox/panels/PlayerActionEndpoints.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/panels/ItemPairProtocol.h"

namespace sandbox::player_actions {

namespace core = tessivane::core::protocol;
namespace panels = tessivane::panels::protocol;
using nlohmann::json;

namespace {

constexpr std::string_view kFirstClaimed = panels::kItemPairFirstClaimedMember;
constexpr std::string_view kSecondClaimed = panels::kItemPairSecondClaimedMember;
// The player-data list that holds plain items.
constexpr const char* kItemList = "categoryList5";

// Callers can index the result at once, because a missing document or one of another type is first
// replaced by an empty object.
json& ItemPairDocument(Documents& documents) {
  json& document = documents[kPanelsItemPair];
  if (!document.is_object()) document = json::object();
  return document;
}

// Returns a copy in which both flags are present, false unless recorded otherwise. A player
// without a record has thus claimed nothing, and a change to the copy has to be written back.
json ClaimsOf(Documents& documents, const std::string& userId) {
  // Indexing adds a null claims member when there is none, which is why the type is tested before
  // the search.
  const json& claims = ItemPairDocument(documents)["claims"];
  const auto found = claims.is_object() ? claims.find(userId) : claims.end();
  json out = {{kFirstClaimed, false}, {kSecondClaimed, false}};
  if (found != claims.end() && found->is_object()) {
    out[kFirstClaimed] = found->value(kFirstClaimed, false);
    out[kSecondClaimed] = found->value(kSecondClaimed, false);
  }
  return out;
}

// The minimum itself is enough: level 10 passes a minimum of 10.
bool Eligible(Documents& documents, const json& player) {
  return routes::IntMember(player, "level") >= routes::IntMember(ItemPairDocument(documents), "minimumLevel");
}

// Keeps one entry per key: a further copy of a held item raises its amount from 1 to 2 and adds no
// second row.
void AddItem(json& player, const std::string& key) {
  json& list = player[kItemList];
  if (!list.is_array()) list = json::array();
  for (json& entry : list) {
    if (entry.is_object() && entry.value("key", "") == key) {
      entry["amount"] = routes::IntMember(entry, "amount") + 1;
      return;
    }
  }
  list.push_back({{"key", key}, {"amount", 1}});
}

}  // namespace

void InstallItemPairEndpoints(Sandbox& server) {
  server.Route("POST", std::string(panels::kItemPairStatusPath), [](const Request& request, Documents& documents) {
    routes::PlayerAccess access = routes::RequirePlayer(request, documents);
    if (!access) return *access.refusal;
    json* player = access.player;
    const std::string& userId = access.userId;
    // The reply is built on the claims object, so both flags are sent along with the members added
    // below.
    json reply = ClaimsOf(documents, userId);
    reply[core::kSuccessMember] = true;
    reply[core::kMessageMember] = "";
    reply[panels::kItemPairStatusMember] = Eligible(documents, *player) ? panels::kItemPairEligibleStatus
                                                                        : panels::kItemPairIneligibleStatus;
    const json& items = ItemPairDocument(documents)["items"];
    reply[panels::kItemPairDetailsMember] = items.is_object() ? items : json::object();
    return Reply::Json(reply);
  });

  server.Route("POST", std::string(panels::kItemPairClaimPath), [](const Request& request, Documents& documents) {
    routes::PlayerAccess access = routes::RequirePlayer(request, documents);
    if (!access) return *access.refusal;
    json* player = access.player;
    const std::string& userId = access.userId;
    const std::string* key = request.Field(panels::kItemPairKeyField);
    const bool first = key != nullptr && *key == panels::kItemPairFirstKey;
    const bool second = key != nullptr && *key == panels::kItemPairSecondKey;
    // A missing key field leaves both choices false and ends here, so the key may be read freely
    // further down.
    if (!first && !second) return routes::Refusal("There is no such item.");
    if (!Eligible(documents, *player)) return routes::Refusal("You cannot claim these items yet.");
    json claims = ClaimsOf(documents, userId);
    if (first && claims[kFirstClaimed].get<bool>()) return routes::Refusal("You have already claimed this item.");
    if (second && claims[kSecondClaimed].get<bool>()) return routes::Refusal("You have already claimed this item.");
    if (second && !claims[kFirstClaimed].get<bool>()) return routes::Refusal("Claim the first item first.");
    claims[first ? kFirstClaimed : kSecondClaimed] = true;
    // Saves the changed copy; without this the same item could be claimed again.
    ItemPairDocument(documents)["claims"][userId] = claims;
    // The request's key is one of the two known ones by now and serves directly as the item's key.
    AddItem(*player, *key);
    json reply = claims;
    reply[core::kSuccessMember] = true;
    reply[core::kMessageMember] = "The item is yours.";
    return Reply::Json(reply);
  });
}

}  // namespace sandbox::player_actions
