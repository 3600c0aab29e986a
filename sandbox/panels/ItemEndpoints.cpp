/*
 * Lets a player wear an item, save a look colour, or buy the one outfit set, by checking and
 * changing the player's record in the shared documents. WearableOf ties a category text to its
 * held list and worn slot, and both equipping and the reading of the set's parts go through it.
 * HeldCount is the common test of ownership. The status and the purchase build the same list of
 * parts and ask OwnsAll about it, so what the status reports as owned is also what the purchase
 * refuses to sell again.
 */
#include "sandbox/panels/ItemEndpoints.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/ColorUtility.h"
#include "sandbox/GameServer.h"
#include "sandbox/RouteHelpers.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/panels/CategoryItemsProtocol.h"
#include "tessivane/screens/panels/OutfitProtocol.h"

namespace sandbox {

namespace core = tessivane::core::protocol;
namespace panels = tessivane::panels::protocol;
using nlohmann::json;

namespace {

constexpr const char* kPanelsOutfitSet = "panels_outfit_set";

// The wearable category's index in the category texts (0 to 3) and its worn-item member.
struct Wearable {
  // Counts from 0, while the player's lists count from 1: value 2 means categoryList3.
  int list;
  const char* outfit;
};
// The slots do not follow the order of the categories: the second text goes to outfit3 and the
// fourth to outfit2. The slot therefore cannot be worked out from the index and has to be listed
// here.
std::optional<Wearable> WearableOf(std::string_view type) {
  if (type == core::kCategoryTexts[0]) return Wearable{0, "outfit1"};
  if (type == core::kCategoryTexts[1]) return Wearable{1, "outfit3"};
  if (type == core::kCategoryTexts[2]) return Wearable{2, "outfit4"};
  if (type == core::kCategoryTexts[3]) return Wearable{3, "outfit2"};
  return std::nullopt;
}

// The first entry with the key decides. A missing list, a list that is no array and an unknown key
// all count as 0, so callers need only ask whether the result is above zero.
int HeldCount(const json& player, int list, const std::string& item) {
  const auto held = player.find("categoryList" + std::to_string(list + 1));
  if (held == player.end() || !held->is_array()) return 0;
  for (const json& entry : *held)
    if (entry.is_object() && entry.value("key", std::string()) == item) return routes::IntMember(entry, "amount");
  return 0;
}

// The result points into the details document, so it must not be kept across a change to that
// document. It is null when the document, its items or the key is absent.
const json* DetailOf(const Documents& documents, const std::string& item) {
  const auto details = documents.find(kCoreDetails);
  if (details == documents.end()) return nullptr;
  const auto items = details->second.find("items");
  if (items == details->second.end() || !items->is_object()) return nullptr;
  const auto found = items->find(item);
  return found == items->end() ? nullptr : &*found;
}

Reply Equip(const Request& request, Documents& documents) {
  routes::PlayerAccess access = routes::RequirePlayer(request, documents);
  if (!access) return *access.refusal;
  json* player = access.player;
  const std::string* item = request.Field(panels::kEquipItemField);
  const std::string* type = request.Field(panels::kEquipTypeField);
  if (item == nullptr || type == nullptr || item->empty()) return routes::Refusal("item and type are required");
  // Colours are handled before the wearable lookup, which knows just the four worn categories.
  // They need no ownership or level.
  if (*type == panels::kItemsColourCategory) {
    engine::Color colour;
    // Seven characters with a leading hash, such as #1a2b3c, are demanded before the parser is
    // asked, so any other form it may understand is refused.
    if (item->size() != 7 || (*item)[0] != '#' || !engine::ColorUtility::TryParseHtmlString(*item, colour))
      return routes::Refusal("not a colour");
    (*player)["colourText"] = *item;
    return routes::Accepted("colour saved");
  }
  const std::optional<Wearable> wearable = WearableOf(*type);
  if (!wearable) return routes::Refusal("this item cannot be worn");
  if (HeldCount(*player, wearable->list, *item) <= 0) return routes::Refusal("you do not own this item");
  const json* detail = DetailOf(documents, *item);
  // The category comes from the request, so the item's own detail has to agree with it before the
  // slot is written.
  if (detail == nullptr || detail->value("category", std::string()) != *type)
    return routes::Refusal("no such item");
  // Reaching the level exactly is enough: level 5 may wear an item that requires 5.
  if (routes::IntMember(*player, "level") < routes::IntMember(*detail, "numberA"))
    return routes::Refusal("your level is too low for this item");
  (*player)[wearable->outfit] = *item;
  return routes::Accepted("equipped");
}

const json* OutfitSet(const Documents& documents) {
  const auto set = documents.find(kPanelsOutfitSet);
  return set == documents.end() || !set->second.is_object() ? nullptr : &set->second;
}

// The set's parts as (category list index, item key); empty without a fixture.
std::vector<std::pair<int, std::string>> OutfitParts(const json& set) {
  std::vector<std::pair<int, std::string>> parts;
  const auto found = set.find("parts");
  if (found == set.end() || !found->is_object()) return parts;
  for (const auto& [type, item] : found->items()) {
    const std::optional<Wearable> wearable = WearableOf(type);
    // A part with an unknown category or an item that is not text is left out and does not spoil
    // the rest of the set.
    if (wearable && item.is_string()) parts.emplace_back(wearable->list, item.get<std::string>());
  }
  return parts;
}

bool OwnsAll(const json& player, const std::vector<std::pair<int, std::string>>& parts) {
  for (const auto& [list, item] : parts)
    if (HeldCount(player, list, item) <= 0) return false;
  // With no parts the loop finds nothing lacking, so without this test an empty set would count as
  // owned.
  return !parts.empty();
}

Reply OutfitStatus(const Request& request, Documents& documents) {
  routes::PlayerAccess access = routes::RequirePlayer(request, documents);
  if (!access) return *access.refusal;
  json* player = access.player;
  const json* set = OutfitSet(documents);
  if (set == nullptr) return routes::Refusal("no outfit set on offer");
  return Reply::Json({{core::kSuccessMember, true},
                      {panels::kOutfitOwnedMember, OwnsAll(*player, OutfitParts(*set))},
                      {panels::kOutfitLooksMember, set->value("looks", json::array())},
                      {panels::kOutfitItemMember, set->value("item", json::object())}});
}

Reply AcquireOutfit(const Request& request, Documents& documents) {
  routes::PlayerAccess access = routes::RequirePlayer(request, documents);
  if (!access) return *access.refusal;
  json* player = access.player;
  const json* set = OutfitSet(documents);
  if (set == nullptr) return routes::Refusal("no outfit set on offer");
  const std::vector<std::pair<int, std::string>> parts = OutfitParts(*set);
  // Stops a set without usable parts before the price is taken, since there would be nothing to
  // hand over.
  if (parts.empty()) return routes::Refusal("no outfit set on offer");
  if (OwnsAll(*player, parts)) return routes::Refusal("you already own this set");
  const int price = routes::IntMember(*set, "price");
  const int balance = routes::IntMember(*player, "statA");
  if (balance < price) return routes::Refusal("not enough coins for this set");
  (*player)["statA"] = balance - price;
  for (const auto& [list, item] : parts) {
    // The price has been taken in full whatever is already held: a player with three of four parts
    // pays it all and receives the fourth.
    if (HeldCount(*player, list, item) > 0) continue;
    json& held = (*player)["categoryList" + std::to_string(list + 1)];
    if (!held.is_array()) held = json::array();
    held.push_back({{"key", item}, {"amount", 1}});
  }
  return routes::Accepted("set acquired");
}

}  // namespace

void InstallItemEndpoints(Sandbox& server) {
  server.LoadFixtures(DefaultFixturesFolder() / "panels");
  server.Route("POST", std::string(panels::kEquipItemPath), Equip);
  server.Route("POST", std::string(panels::kOutfitStatusPath), OutfitStatus);
  server.Route("POST", std::string(panels::kOutfitAcquirePath), AcquireOutfit);
}

}  // namespace sandbox
