/*
 * Runs the sandbox's skill shop: one route lists a category's offers page by page, the other sells
 * a single skill. Both find the session's player first and read the offers from the shop document;
 * the page marks the skills the player owns, and a purchase appends to the same keyList, so the
 * next page shows it. Buy makes its checks before its first write, so a refused purchase costs
 * nothing. The restricted categories a player holds are kept in listText as JSON text, which Buy
 * reads and extends.
 */
#include "sandbox/lists/SkillShopEndpoints.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/GameServer.h"
#include "sandbox/RouteHelpers.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/lists/SkillShopProtocol.h"
#include "tessivane/screens/lists/SkillShopRecords.h"

namespace sandbox {

namespace protocol = tessivane::lists::protocol;
using nlohmann::json;
using routes::IntField;
using routes::IntMember;
using routes::Key;
using routes::RecordReply;
using routes::Refusal;
using routes::SessionExpired;
using routes::UserId;
using tessivane::lists::SkillBuyReply;
using tessivane::lists::SkillOffer;
using tessivane::lists::SkillPageReply;

using routes::TextMember;

namespace {

// Restricted categories a player may hold, without and with the special flag.
constexpr std::size_t kHeldLimit = 2;
constexpr std::size_t kHeldLimitSpecial = 3;

// The pointers lead into the shop document, so they are good only while its offers stay unchanged;
// Buy writes to the player's document alone. Entries that are not objects or have no key are left
// out, and a missing document gives an empty list.
std::vector<const json*> Offers(const Documents& documents) {
  std::vector<const json*> offers;
  auto shop = documents.find(kSkillShopDocument);
  if (shop == documents.end() || !shop->second.is_object()) return offers;
  auto list = shop->second.find("offers");
  if (list == shop->second.end() || !list->is_array()) return offers;
  for (const json& offer : *list)
    if (offer.is_object() && !TextMember(offer, "key").empty()) offers.push_back(&offer);
  return offers;
}

const json* FindOffer(const Documents& documents, std::string_view key) {
  for (const json* offer : Offers(documents))
    if (TextMember(*offer, "key") == key) return offer;
  return nullptr;
}

// Null when the players document or the player is missing or not an object, so the callers can
// refuse instead of adding an empty player.
json* PlayerDocument(Documents& documents, int32_t user) {
  auto players = documents.find(kCorePlayers);
  if (players == documents.end() || !players->second.is_object()) return nullptr;
  auto player = players->second.find(Key(user));
  return player != players->second.end() && player->is_object() ? &*player : nullptr;
}

bool Owns(const json& player, std::string_view key) {
  auto list = player.find("keyList");
  if (list == player.end() || !list->is_array()) return false;
  return std::any_of(list->begin(), list->end(),
                     [&](const json& owned) { return owned.is_string() && owned == key; });
}

// The held restricted categories; a text that is not a JSON list of texts holds none.
std::vector<std::string> Held(const json& player) {
  std::vector<std::string> held;
  const json parsed = json::parse(TextMember(player, "listText"), nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_array()) return held;
  for (const json& item : parsed)
    if (item.is_string()) held.push_back(item.get<std::string>());
  return held;
}

// The restricted categories are the first kRestrictedSkillCategoryCount entries of the category
// texts, so the order of that table matters.
bool IsRestricted(std::string_view category) {
  for (std::size_t i = 0; i < protocol::kRestrictedSkillCategoryCount; ++i)
    if (protocol::kSkillCategoryTexts[i] == category) return true;
  return false;
}

SkillOffer OfferReply(const json& offer, const json& player) {
  SkillOffer reply;
  reply.key = TextMember(offer, "key");
  reply.category = TextMember(offer, "category");
  reply.requiredLevel = IntMember(offer, "requiredLevel");
  reply.currencyKind = TextMember(offer, "currencyKind");
  reply.price = IntMember(offer, "price");
  reply.value1 = IntMember(offer, "value1");
  reply.value2 = IntMember(offer, "value2");
  reply.value3 = IntMember(offer, "value3");
  reply.status = Owns(player, reply.key) ? 1 : 0;
  return reply;
}

Reply Page(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  const json* player = PlayerDocument(documents, *user);
  if (player == nullptr) return Refusal("No such player.");
  const std::string* category = request.Field(protocol::kSkillCategoryField);
  if (category == nullptr || category->empty()) return Refusal("Choose a category.");
  // A request without the page field gets page 1, but a field that is present and not a number is
  // refused.
  std::optional<int32_t> page = 1;
  if (request.Field(protocol::kSkillPageField) != nullptr) page = IntField(request, protocol::kSkillPageField);
  if (!page) return Refusal("The page must be a number.");

  std::vector<SkillOffer> offers;
  for (const json* offer : Offers(documents))
    if (TextMember(*offer, "category") == *category) offers.push_back(OfferReply(*offer, *player));
  const int32_t count = static_cast<int32_t>(offers.size());
  SkillPageReply reply;
  reply.success = true;
  // Rounds up to whole pages; the floor of 1 covers a category without offers, where the division
  // gives 0, and keeps the clamp range valid.
  reply.pageCount = std::max(1, (count + kSkillShopPageSize - 1) / kSkillShopPageSize);
  // A page below 1 shows the first and one past the end the last, so with 3 pages, 9 becomes 3.
  const int32_t shown = std::clamp(*page, 1, reply.pageCount);
  for (int32_t i = (shown - 1) * kSkillShopPageSize; i < count && i < shown * kSkillShopPageSize; ++i)
    reply.offers.push_back(offers[static_cast<std::size_t>(i)]);
  return RecordReply(reply);
}

Reply Buy(const Request& request, Documents& documents) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  json* player = PlayerDocument(documents, *user);
  if (player == nullptr) return Refusal("No such player.");
  const std::string* key = request.Field(protocol::kSkillKeyField);
  if (key == nullptr || key->empty()) return Refusal("Choose a skill.");
  const json* offer = FindOffer(documents, *key);
  if (offer == nullptr) return Refusal("That skill is not on offer.");
  if (Owns(*player, *key)) return Refusal("You already know this skill.");
  const int32_t requiredLevel = IntMember(*offer, "requiredLevel");
  if (IntMember(*player, "level") < requiredLevel)
    return Refusal("Reach level " + std::to_string(requiredLevel) + " to learn this skill.");

  const std::string category = TextMember(*offer, "category");
  std::vector<std::string> held = Held(*player);
  // True only when this purchase would add a category: unrestricted skills and categories already
  // held are not stopped by the limit.
  const bool newlyHeld = IsRestricted(category) && std::find(held.begin(), held.end(), category) == held.end();
  const std::size_t limit = IntMember(*player, "flagA") == 1 ? kHeldLimitSpecial : kHeldLimit;
  // With two categories held, a third is refused unless flagA is 1, which raises the limit to 3.
  // The two kinds chosen at character creation are already in this list, as Create writes the same
  // listText.
  if (newlyHeld && held.size() >= limit) return Refusal("You cannot learn skills of another restricted category.");

  const std::string currency = TextMember(*offer, "currencyKind");
  const char* balanceMember = currency == tessivane::core::protocol::kCurrencyCodeA   ? "statA"
                              : currency == tessivane::core::protocol::kCurrencyCodeB ? "statB"
                                                                                      : nullptr;
  if (balanceMember == nullptr) return Refusal("This skill cannot be bought.");
  // A negative price counts as 0, so buying cannot add to the balance.
  const int64_t price = std::max(0, IntMember(*offer, "price"));
  const int64_t balance = IntMember(*player, balanceMember);
  if (balance < price) return Refusal("Not enough " + currency + ".");

  (*player)[balanceMember] = balance - price;
  // Indexing adds a null when keyList is missing, and the next line turns that or any other
  // non-array into an empty list.
  json& keys = (*player)["keyList"];
  if (!keys.is_array()) keys = json::array();
  keys.push_back(*key);
  // Written back as text, the form that Held parses: holding a and buying into b gives ["a","b"].
  if (newlyHeld) {
    held.push_back(category);
    (*player)["listText"] = json(held).dump();
  }
  SkillBuyReply reply;
  reply.success = true;
  return RecordReply(reply);
}

}  // namespace

void InstallSkillShopEndpoints(Sandbox& server) {
  server.LoadFixtures(DefaultFixturesFolder() / "lists");
  const std::string base(protocol::kSkillShopPath);
  server.Route("POST", base + std::string(protocol::kSkillPagePath), Page);
  server.Route("POST", base + std::string(protocol::kSkillBuyPath), Buy);
}

}  // namespace sandbox
