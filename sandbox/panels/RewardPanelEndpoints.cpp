/*
 * Runs three reward actions that share one pattern: resolve the player, refuse whatever does not
 * qualify, then change the player record and reply. The wheel also keeps a count of draws per user
 * in its own document, and that count feeds the next draw's seed. A milestone claim leaves a mark
 * in the player record that blocks a second claim, and a release trades items for categories taken
 * off the held list. The balances, spins and items change only after the last refusal of each
 * action.
 */
#include "sandbox/panels/RewardPanelEndpoints.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/TextTools.h"
#include "sandbox/GameServer.h"
#include "sandbox/RouteHelpers.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/panels/CategoryReleaseProtocol.h"
#include "tessivane/screens/panels/MilestoneProtocol.h"
#include "tessivane/screens/panels/MilestoneRules.h"
#include "tessivane/screens/panels/PrizeWheelProtocol.h"

namespace sandbox {

namespace core = tessivane::core::protocol;
namespace panels = tessivane::panels::protocol;
using nlohmann::json;

namespace {

// Adds `amount` to the player's entry `key` of the category list `list`, creating it when missing.
void AddToList(json& player, const char* list, const std::string& key, int amount) {
  // operator[] creates a null entry when the list is missing; that, or another value that is no
  // array, is replaced by an empty array.
  json& entries = player[list];
  if (!entries.is_array()) entries = json::array();
  for (json& entry : entries) {
    if (routes::TextMember(entry, "key") == key) {
      entry["amount"] = routes::IntMember(entry, "amount") + amount;
      return;
    }
  }
  entries.push_back({{"key", key}, {"amount", amount}});
}

Reply Spin(const Request& request, Documents& documents) {
  routes::PlayerAccess access = routes::RequirePlayer(request, documents);
  if (!access) return *access.refusal;
  json* player = access.player;
  const std::string& user = access.userId;
  auto found = documents.find(kWheelDocument);
  if (found == documents.end() || !found->second.is_object()) return routes::Refusal("the wheel is closed");
  json& wheel = found->second;
  // On this non-const object a missing "segments" is created as null, which the array test then
  // refuses. The empty test also keeps the modulo below from dividing by zero.
  const json& segments = wheel["segments"];
  if (!segments.is_array() || segments.empty()) return routes::Refusal("the wheel is closed");
  const int spins = routes::IntMember(*player, "numberE");
  if (spins <= 0) return routes::Refusal("no spins left");

  // Adding "draws" leaves the segments reference valid, because the library's default object is a
  // std::map, whose insertions move no existing element.
  json& draws = wheel["draws"];
  if (!draws.is_object()) draws = json::object();
  const int drawn = routes::IntMember(draws, user);
  // The seed is the wheel's seed, the count of earlier draws and then the bytes of the user id.
  // With a wheel seed of 7, the third draw of user "12" is seeded with 7, 2, 49, 50. Changing the
  // order or content of this list changes the prizes a fixture replays.
  std::vector<uint32_t> seedValues{static_cast<uint32_t>(routes::IntMember(wheel, "seed")),
                                   static_cast<uint32_t>(drawn)};
  for (const char c : user) seedValues.push_back(static_cast<unsigned char>(c));
  std::seed_seq seed(seedValues.begin(), seedValues.end());
  std::mt19937 random(seed);
  // The standard fixes the output of mt19937 and seed_seq, so a plain modulo gives the same
  // segment on every platform, which uniform_int_distribution does not promise. The first number
  // picks the segment and the second the turns, so the two draws must keep their order.
  const int index = static_cast<int>(random() % segments.size());
  // With minTurns 7 and extraTurns 3 the result runs from 7 to 10. Adding 1 makes the upper end
  // reachable and gives a divisor of 1 when there are no extra turns.
  const int turns = routes::IntMember(wheel, "minTurns", 7) +
                    static_cast<int>(random() % (routes::IntMember(wheel, "extraTurns") + 1u));
  // Refused requests return earlier and do not move this count, so they leave the sequence of
  // prizes alone.
  draws[user] = drawn + 1;

  const json& segment = segments[static_cast<std::size_t>(index)];
  const std::string kind = routes::TextMember(segment, "kind");
  const int amount = routes::IntMember(segment, "amount");
  // Coins and gems are reported as the prize amount; for tickets that becomes 0 and the number
  // goes into the reply's extra part instead. A kind outside the three pays nothing, but the spin
  // is still used.
  int prizeAmount = amount;
  int ticketAmount = 0;
  if (kind == panels::kWheelFirstPrizeKind) {
    (*player)["statA"] = routes::IntMember(*player, "statA") + amount;
  } else if (kind == panels::kWheelSecondPrizeKind) {
    (*player)["statB"] = routes::IntMember(*player, "statB") + amount;
  } else if (kind == panels::kWheelThirdPrizeKind) {
    AddToList(*player, "categoryList5", routes::TextMember(wheel, "ticketItem"), amount);
    prizeAmount = 0;
    ticketAmount = amount;
  }
  (*player)["numberE"] = spins - 1;
  return Reply::Json(
      {{core::kSuccessMember, true},
       {panels::kWheelSegmentIndexMember, index},
       {panels::kWheelTurnsMember, turns},
       {panels::kWheelPrizeKindMember, kind},
       {panels::kWheelPrizeAmountMember, prizeAmount},
       {panels::kWheelSpinsLeftMember, spins - 1},
       {panels::kWheelExtraMember,
        {{panels::kWheelExtraFirstMember, index}, {panels::kWheelExtraSecondMember, ticketAmount}}}});
}

// Days checked in this period, each counted once and only within the period.
int CheckedDays(const json& calendar) {
  const int dayCount = routes::IntMember(calendar, "countB");
  const auto entries = calendar.is_object() ? calendar.find("entries") : calendar.end();
  if (!calendar.is_object() || entries == calendar.end() || !entries->is_array()) return 0;
  // With countB at 30, the entries 3, 3, 5 and 31 count as 2: the set drops the repeat and the
  // range test drops the 31.
  std::set<int> days;
  for (const json& day : *entries)
    if (day.is_number_integer() && day.get<int>() >= 1 && day.get<int>() <= dayCount) days.insert(day.get<int>());
  return static_cast<int>(days.size());
}

Reply ClaimMilestone(const Request& request, Documents& documents) {
  routes::PlayerAccess access = routes::RequirePlayer(request, documents);
  if (!access) return *access.refusal;
  json* player = access.player;
  const std::string* field = request.Field(panels::kMilestoneSlotField);
  // Stays -1 unless the field is one or two digits, so std::stoi never sees text it would throw
  // on. "04" reads as slot 4; larger two-digit numbers fall to the range check.
  int slot = -1;
  if (field != nullptr && !field->empty() && field->size() < 3 &&
      std::all_of(field->begin(), field->end(), [](char c) { return c >= '0' && c <= '9'; }))
    slot = std::stoi(*field);
  if (slot < 0 || slot >= tessivane::panels::kMilestoneSlotCount) return routes::Refusal("no such milestone");
  const json calendar = player->value("milestone", json());
  if (!calendar.is_object()) return routes::Refusal("no check-in calendar this period");
  // The list is created or padded with zeros up to the slot count, so that indexing it by any
  // accepted slot stays in range, even for a player who has claimed nothing.
  json& claims = (*player)["milestoneClaims"];
  if (!claims.is_array()) claims = json::array();
  while (claims.size() < static_cast<std::size_t>(tessivane::panels::kMilestoneSlotCount)) claims.push_back(0);
  if (claims[static_cast<std::size_t>(slot)] == 1) return routes::Refusal("this milestone is claimed already");
  // The period length countB goes into the threshold and also bounds the days counted by
  // CheckedDays, so both sides of the comparison refer to the same period.
  const int threshold = tessivane::panels::MilestoneThreshold(tessivane::panels::kMilestoneThresholds, slot,
                                                              routes::IntMember(calendar, "countB"));
  if (CheckedDays(calendar) < threshold) return routes::Refusal("check in on more days first");
  claims[static_cast<std::size_t>(slot)] = 1;
  auto rewards = documents.find(kMilestoneDocument);
  const json coins = rewards != documents.end() ? rewards->second.value("coins", json::array()) : json::array();
  // The size test must come before the index, since reading a const array past its end is
  // undefined. A missing document, a short list or an entry that is no integer pays 0, and the
  // slot stays claimed.
  const int reward = static_cast<std::size_t>(slot) < coins.size() &&
                             coins[static_cast<std::size_t>(slot)].is_number_integer()
                         ? coins[static_cast<std::size_t>(slot)].get<int>()
                         : 0;
  (*player)["statA"] = routes::IntMember(*player, "statA") + reward;
  return Reply::Json({{core::kSuccessMember, true}, {core::kMessageMember, "claimed"}});
}

// The player's held restricted categories, lower-cased, from the list text (a JSON array of texts).
std::vector<std::string> HeldCategories(const json& player) {
  std::vector<std::string> held;
  // With exceptions switched off, malformed text parses to a discarded value, which is no array,
  // so the player simply holds nothing. The text ["Fire","",3] yields just "fire".
  const json list = json::parse(routes::TextMember(player, "listText"), nullptr, false);
  if (!list.is_array()) return held;
  for (const json& text : list)
    if (text.is_string() && !text.get<std::string>().empty())
      held.push_back(engine::AsciiLower(text.get<std::string>()));
  return held;
}

bool IsRestricted(std::string_view category) {
  // The restricted categories are the first five entries of the shared table, so reordering that
  // table changes what can be released.
  const auto& texts = core::kSkillCategoryTexts;
  return std::find(texts.begin(), texts.begin() + 5, category) != texts.begin() + 5;
}

Reply ReleaseCategories(const Request& request, Documents& documents) {
  routes::PlayerAccess access = routes::RequirePlayer(request, documents);
  if (!access) return *access.refusal;
  json* player = access.player;
  const std::string* field = request.Field(panels::kReleaseCategoriesField);
  if (field == nullptr || field->empty()) return routes::Refusal("choose a category to release");
  std::vector<std::string> chosen;
  std::size_t start = 0;
  // Splits the field at each separator, so two separators give three pieces. An empty piece is
  // kept and must pass the checks below like the rest. The separator must not be empty, or start
  // would never move on.
  while (true) {
    const std::size_t end = field->find(panels::kReleaseSeparator, start);
    chosen.push_back(field->substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + panels::kReleaseSeparator.size();
  }
  // Held names are lower-cased while the choices are compared as sent, so a choice has to arrive
  // in lower case to match.
  std::vector<std::string> held = HeldCategories(*player);
  // The whole choice is checked before an item is spent, so one bad entry refuses the full
  // request. The repeat test looks only at earlier entries: for a, b, a it fails at the third.
  // Without it a repeated category would cost two items and release one.
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const std::string& category = chosen[i];
    if (!IsRestricted(category)) return routes::Refusal("no such category: " + category);
    if (std::find(held.begin(), held.end(), category) == held.end())
      return routes::Refusal("not held: " + category);
    if (std::find(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(i), category) !=
        chosen.begin() + static_cast<std::ptrdiff_t>(i))
      return routes::Refusal("chosen twice: " + category);
  }
  const std::string itemKey(panels::kReleaseItemKey);
  json& items = (*player)["categoryList5"];
  json* entry = nullptr;
  if (items.is_array())
    for (json& item : items)
      if (routes::TextMember(item, "key") == itemKey) entry = &item;
  const int count = entry != nullptr ? routes::IntMember(*entry, "amount") : 0;
  // At least one category is chosen at this point, so a count of 0 is refused here and entry
  // cannot be null below.
  if (count < static_cast<int>(chosen.size())) return routes::Refusal(panels::kReleaseNoItemMarker);
  (*entry)["amount"] = count - static_cast<int>(chosen.size());
  // What remains is written back as JSON text in the form HeldCategories produced, so the kept
  // names are stored in lower case and without empty entries.
  std::erase_if(held, [&](const std::string& category) {
    return std::find(chosen.begin(), chosen.end(), category) != chosen.end();
  });
  (*player)["listText"] = json(held).dump();
  return Reply::Json({{core::kSuccessMember, true}, {core::kMessageMember, "released"}});
}

}  // namespace

void InstallRewardPanelEndpoints(Sandbox& server) {
  server.LoadFixtures(DefaultFixturesFolder() / "panels" / "rewards");
  server.Route("POST", std::string(panels::kWheelSpinPath), Spin);
  server.Route("POST", std::string(panels::kMilestoneClaimPath), ClaimMilestone);
  server.Route("POST", std::string(panels::kReleasePath), ReleaseCategories);
}

}  // namespace sandbox
