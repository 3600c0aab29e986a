#include "sandbox/appearance/LookEndpoints.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/GameServer.h"
#include "sandbox/RouteHelpers.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/appearance/CatalogueRecords.h"
#include "tessivane/appearance/Protocol.h"
#include "tessivane/core/Protocol.h"

namespace sandbox {

namespace core = tessivane::core;
namespace protocol = tessivane::appearance::protocol;
using nlohmann::json;
using routes::IntField;
using routes::IntMember;
using routes::Key;
using routes::RecordReply;
using routes::Refusal;
using routes::SessionExpired;
using routes::UserId;
using tessivane::appearance::CatalogueEntry;
using tessivane::appearance::CatalogueListReply;
using tessivane::appearance::TradeReply;

using routes::TextMember;

namespace {

constexpr int32_t kMaxAmount = std::numeric_limits<int32_t>::max();

// The index of a catalogue category text (0..6), or none.
std::optional<std::size_t> CategoryIndex(std::string_view text) {
  for (std::size_t i = 0; i < core::protocol::kCategoryTexts.size(); ++i)
    if (core::protocol::kCategoryTexts[i] == text) return i;
  return std::nullopt;
}

std::string OwnedListMember(std::size_t index) { return "categoryList" + std::to_string(index + 1); }

const json* CatalogueOf(const Documents& documents, std::string_view category) {
  auto catalogue = documents.find(kLooksCatalogue);
  if (catalogue == documents.end() || !catalogue->second.is_object()) return nullptr;
  auto entries = catalogue->second.find(std::string(category));
  return entries != catalogue->second.end() && entries->is_array() ? &*entries : nullptr;
}

// The catalogue entry of `key` in `category`, or null.
const json* CatalogueEntryOf(const Documents& documents, std::string_view category, std::string_view key) {
  const json* entries = CatalogueOf(documents, category);
  if (entries == nullptr) return nullptr;
  for (const json& entry : *entries)
    if (entry.is_object() && TextMember(entry, "key") == key) return &entry;
  return nullptr;
}

// The item on offer under `key` in any category: the first category in text order that has it.
struct Offer {
  std::size_t category = 0;
  const json* entry = nullptr;
};
std::optional<Offer> FindOffer(const Documents& documents, std::string_view key) {
  for (std::size_t i = 0; i < core::protocol::kCategoryTexts.size(); ++i)
    if (const json* entry = CatalogueEntryOf(documents, core::protocol::kCategoryTexts[i], key))
      return Offer{i, entry};
  return std::nullopt;
}

json* PlayerDocument(Documents& documents, int32_t user) {
  auto players = documents.find(kCorePlayers);
  if (players == documents.end() || !players->second.is_object()) return nullptr;
  auto player = players->second.find(Key(user));
  return player != players->second.end() && player->is_object() ? &*player : nullptr;
}

// The player's list of a category as stored; an empty list when it is missing or not a list, which
// reading leaves as it is.
const json& OwnedItems(const json& player, std::size_t category) {
  static const json kNone = json::array();
  auto list = player.find(OwnedListMember(category));
  return list != player.end() && list->is_array() ? *list : kNone;
}

// The list to change: a member that is not a list is replaced by an empty one.
json& OwnedList(json& player, std::size_t category) {
  json& list = player[OwnedListMember(category)];
  if (!list.is_array()) list = json::array();
  return list;
}

json* OwnedEntry(json& player, std::size_t category, std::string_view key) {
  for (json& owned : OwnedList(player, category))
    if (TextMember(owned, "key") == key) return &owned;
  return nullptr;
}

int32_t OwnedAmount(const json& player, std::size_t category, std::string_view key) {
  for (const json& owned : OwnedItems(player, category))
    if (TextMember(owned, "key") == key) return std::max(0, IntMember(owned, "amount"));
  return 0;
}

// The reply's entry for a catalogue item, with the player's count and lock.
CatalogueEntry EntryReply(std::string_view category, std::string_view key, const json* offer, int32_t ownedCount,
                          int32_t playerLevel) {
  const json none = json::object();
  const json& from = offer != nullptr ? *offer : none;
  CatalogueEntry entry;
  entry.key = key;
  entry.category = category;
  entry.iconKey = TextMember(from, "iconKey", std::string(key));
  entry.requiredLevel = IntMember(from, "requiredLevel");
  entry.ownedCount = ownedCount;
  entry.currencyAEnabled = IntMember(from, "currencyAEnabled");
  entry.currencyBEnabled = IntMember(from, "currencyBEnabled");
  entry.purchasePrice = IntMember(from, "purchasePrice");
  entry.salePrice = IntMember(from, "salePrice");
  entry.locked = entry.requiredLevel > playerLevel ? 1 : 0;
  entry.extraValue = IntMember(from, "extraValue");
  return entry;
}

// The page of `entries` asked for, clamped to the list, as a list reply.
Reply PageReply(const Request& request, const std::vector<CatalogueEntry>& entries) {
  const int32_t count = static_cast<int32_t>(entries.size());
  CatalogueListReply reply;
  reply.success = true;
  reply.pageCount = std::max(1, (count + kLookPageSize - 1) / kLookPageSize);
  const int32_t page = std::clamp(IntField(request, protocol::kPageField).value_or(1), 1, reply.pageCount);
  for (int32_t i = (page - 1) * kLookPageSize; i < count && i < page * kLookPageSize; ++i)
    reply.entries.push_back(entries[static_cast<std::size_t>(i)]);
  return RecordReply(reply);
}

// The list request's category text, or a refusal for a malformed request.
struct ListQuery {
  std::string category;
  json* player = nullptr;
};
std::optional<Reply> ReadListQuery(const Request& request, Documents& documents, ListQuery& query) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  query.player = PlayerDocument(documents, *user);
  if (query.player == nullptr) return Refusal("No such player.");
  const std::string* category = request.Field(protocol::kCategoryField);
  if (category == nullptr) return Refusal("Choose a category.");
  const std::string* page = request.Field(protocol::kPageField);
  if (page != nullptr && !IntField(request, protocol::kPageField)) return Refusal("The page must be a number.");
  query.category = *category;
  return std::nullopt;
}

Reply Catalogue(const Request& request, Documents& documents) {
  ListQuery query;
  if (std::optional<Reply> refusal = ReadListQuery(request, documents, query)) return *refusal;
  const std::optional<std::size_t> index = CategoryIndex(query.category);
  const json* offers = CatalogueOf(documents, query.category);
  std::vector<CatalogueEntry> entries;
  if (index && offers != nullptr) {
    const int32_t level = IntMember(*query.player, "level");
    for (const json& offer : *offers) {
      const std::string key = TextMember(offer, "key");
      if (key.empty()) continue;
      entries.push_back(EntryReply(query.category, key, &offer, OwnedAmount(*query.player, *index, key), level));
    }
  }
  return PageReply(request, entries);
}

Reply Owned(const Request& request, Documents& documents) {
  ListQuery query;
  if (std::optional<Reply> refusal = ReadListQuery(request, documents, query)) return *refusal;
  const std::optional<std::size_t> index = CategoryIndex(query.category);
  std::vector<CatalogueEntry> entries;
  if (index) {
    const int32_t level = IntMember(*query.player, "level");
    for (const json& owned : OwnedItems(*query.player, *index)) {
      if (!owned.is_object()) continue;
      const std::string key = TextMember(owned, "key");
      const int32_t amount = IntMember(owned, "amount");
      if (key.empty() || amount <= 0) continue;
      // An owned item no longer on offer is still listed, with no prices.
      entries.push_back(
          EntryReply(query.category, key, CatalogueEntryOf(documents, query.category, key), amount, level));
    }
  }
  return PageReply(request, entries);
}

Reply Traded(int64_t amount) {
  TradeReply reply;
  reply.success = true;
  reply.amount = static_cast<int>(std::min<int64_t>(amount, kMaxAmount));
  return RecordReply(reply);
}

// A player's balance member (statA / statB); a member that is missing or not a number counts as 0.
int64_t Balance(const json& player, const char* member) {
  auto found = player.find(member);
  return found != player.end() && found->is_number_integer() ? found->get<int64_t>() : 0;
}

// The trade's player, item and quantity, or a refusal.
struct Trade {
  json* player = nullptr;
  Offer offer;
  std::string key;
  int32_t quantity = 0;
};
std::optional<Reply> ReadTrade(const Request& request, Documents& documents, Trade& trade) {
  const std::optional<int32_t> user = UserId(request, documents);
  if (!user) return SessionExpired();
  trade.player = PlayerDocument(documents, *user);
  if (trade.player == nullptr) return Refusal("No such player.");
  const std::string* key = request.Field(protocol::kItemKeyField);
  if (key == nullptr || key->empty()) return Refusal("Choose an item.");
  std::optional<Offer> offer = FindOffer(documents, *key);
  if (!offer) return Refusal("That item is not on offer.");
  const std::optional<int32_t> quantity = IntField(request, protocol::kQuantityField);
  if (!quantity || *quantity < 1 || *quantity > kLookMaxQuantity)
    return Refusal("The quantity must be a whole number from 1 to " + std::to_string(kLookMaxQuantity) + ".");
  trade.offer = *offer;
  trade.key = *key;
  trade.quantity = *quantity;
  return std::nullopt;
}

Reply Purchase(const Request& request, Documents& documents) {
  Trade trade;
  if (std::optional<Reply> refusal = ReadTrade(request, documents, trade)) return *refusal;
  const json& offer = *trade.offer.entry;
  const std::string* currency = request.Field(protocol::kCurrencyField);
  const bool first = currency != nullptr && *currency == core::protocol::kCurrencyCodeA;
  const bool second = currency != nullptr && *currency == core::protocol::kCurrencyCodeB;
  if (!first && !second) return Refusal("Choose a currency.");
  if (IntMember(offer, first ? "currencyAEnabled" : "currencyBEnabled") == 0)
    return Refusal("This item cannot be bought with " + *currency + ".");
  const int32_t requiredLevel = IntMember(offer, "requiredLevel");
  if (requiredLevel > IntMember(*trade.player, "level"))
    return Refusal("Reach level " + std::to_string(requiredLevel) + " to buy this item.");
  const int32_t owned = OwnedAmount(*trade.player, trade.offer.category, trade.key);
  if (owned > kMaxAmount - trade.quantity) return Refusal("You cannot hold that many.");

  const char* balanceMember = first ? "statA" : "statB";
  const int64_t price = std::max(0, IntMember(offer, "purchasePrice"));
  const int64_t cost = price * trade.quantity;
  const int64_t balance = Balance(*trade.player, balanceMember);
  if (balance < cost) return Refusal("Not enough " + *currency + ".");

  (*trade.player)[balanceMember] = balance - cost;
  if (json* entry = OwnedEntry(*trade.player, trade.offer.category, trade.key))
    (*entry)["amount"] = owned + trade.quantity;
  else
    OwnedList(*trade.player, trade.offer.category).push_back({{"key", trade.key}, {"amount", trade.quantity}});
  return Traded(cost);
}

Reply Sale(const Request& request, Documents& documents) {
  Trade trade;
  if (std::optional<Reply> refusal = ReadTrade(request, documents, trade)) return *refusal;
  const int32_t owned = OwnedAmount(*trade.player, trade.offer.category, trade.key);
  if (owned < trade.quantity)
    return Refusal(owned == 0 ? "You do not own this item." : "You own only " + std::to_string(owned) + ".");
  const int64_t earned = int64_t{std::max(0, IntMember(*trade.offer.entry, "salePrice"))} * trade.quantity;
  const int64_t balance = Balance(*trade.player, "statA");
  if (balance + earned > kMaxAmount) return Refusal("You cannot hold that many coins.");

  (*trade.player)["statA"] = balance + earned;
  json& list = OwnedList(*trade.player, trade.offer.category);
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (TextMember(*it, "key") != trade.key) continue;
    // The last piece sold leaves the list, as if it had never been bought.
    if (owned == trade.quantity)
      list.erase(it);
    else
      (*it)["amount"] = owned - trade.quantity;
    break;
  }
  return Traded(earned);
}

}  // namespace

void InstallLookEndpoints(Sandbox& server) {
  server.LoadFixtures(DefaultFixturesFolder() / "appearance");
  server.Route("POST", std::string(protocol::kCatalogueListPath), Catalogue);
  server.Route("POST", std::string(protocol::kOwnedListPath), Owned);
  server.Route("POST", std::string(protocol::kPurchasePath), Purchase);
  server.Route("POST", std::string(protocol::kSalePath), Sale);
}

}  // namespace sandbox
