/*
 * Redeems a code for the session's player and pays its rewards into the player's record. A request
 * passes its checks in a fixed order: known player, refusals left, existing code, not yet used by
 * this player, not expired. Only then does Grant add to the balances and held lists, after which
 * the code is noted as used. The refusals that concern the code itself go through one helper that
 * raises the player's count. That count, the uses and the player's record all live in the shared
 * documents and so carry over from one request to the next.
 */
#include "sandbox/panels/CodeRedeemEndpoint.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "sandbox/GameServer.h"
#include "sandbox/RouteHelpers.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/panels/CodeRedeemProtocol.h"

namespace sandbox {

namespace core = tessivane::core::protocol;
namespace panels = tessivane::panels::protocol;
using nlohmann::json;

namespace {

void AddTo(json& player, const std::string& member, int amount) {
  player[member] = routes::IntMember(player, member) + amount;
}

// Currency amounts go to the balances, item rows to the held items of their category.
void Grant(json& player, const json& rewards) {
  // One index ties a balance to its currency key and to its amount name below, so the three arrays
  // must keep the same order.
  static constexpr std::array<const char*, 3> kBalances = {"statA", "statB", "statC"};
  static constexpr std::array<std::string_view, 3> kCurrencyKeys = {panels::kFirstCurrencyKey,
                                                                    panels::kSecondCurrencyKey,
                                                                    panels::kThirdCurrencyKey};
  const json currencies = rewards.value(std::string(panels::kCurrenciesMember), json::object());
  const std::array<const char*, 3> amounts = {"first", "second", "third"};
  // A negative amount becomes zero, so this part can only add: first 5 and second -2 put 5 on
  // statA and nothing on statB.
  for (std::size_t i = 0; i < 3; ++i)
    AddTo(player, kBalances[i], std::max(0, routes::IntMember(currencies, amounts[i])));
  for (const json& row : rewards.value(std::string(panels::kRewardItemsMember), json::array())) {
    const std::string kind = row.value("kind", "");
    const std::string key = row.value("key", "");
    const int amount = row.value("amount", 0);
    if (key.empty() || amount <= 0) continue;
    // A currency may also come as an item row; a key that matches none of the three adds nothing.
    if (kind == panels::kCurrencyKindText) {
      for (std::size_t i = 0; i < 3; ++i)
        if (key == kCurrencyKeys[i]) AddTo(player, kBalances[i], amount);
      continue;
    }
    for (std::size_t i = 0; i < core::kCategoryTexts.size(); ++i) {
      if (kind != core::kCategoryTexts[i]) continue;
      // Lists are numbered from 1 and the index from 0, so the first category text fills
      // categoryList1. A missing list is created as null here and made an array next.
      json& list = player["categoryList" + std::to_string(i + 1)];
      if (!list.is_array()) list = json::array();
      bool held = false;
      for (json& entry : list) {
        if (entry.value("key", "") != key) continue;
        entry["amount"] = entry.value("amount", 0) + amount;
        held = true;
      }
      if (!held) list.push_back({{"key", key}, {"amount", amount}});
    }
  }
}

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void InstallCodeRedeemEndpoint(Sandbox& server) {
  server.LoadFixtures(DefaultFixturesFolder() / "panels");
  server.Route("POST", std::string(panels::kRedeemCodePath), [](const Request& request, Documents& documents) {
    routes::PlayerAccess access = routes::RequirePlayer(request, documents);
    if (!access) return *access.refusal;
    json* player = access.player;
    const std::string user = *SessionUser(request, documents);

    // Codes can be guessed: every refusal counts, and a player who keeps guessing is stopped.
    json& attempts = documents[kCodeAttempts];
    if (!attempts.is_object()) attempts = json::object();
    // This stands before the code is looked at, so once ten refusals are counted even a right code
    // is stopped. A successful redemption does not lower the count.
    if (routes::IntMember(attempts, user) >= kMaxFailedCodeAttempts)
      return routes::Refusal("too many wrong codes; try again later");
    const auto refuse = [&](std::string_view marker, std::string_view text) {
      attempts[user] = routes::IntMember(attempts, user) + 1;
      return routes::Refusal(std::string(marker) + ": " + std::string(text));
    };

    const std::string* field = request.Field(panels::kCodeField);
    const std::string code = field != nullptr ? *field : std::string();
    const auto codes = documents.find(kCodes);
    // A missing field has become an empty code and counts as a refusal too. A code of 64
    // characters is still looked up, one of 65 is not.
    if (code.empty() || code.size() > kMaxCodeLength || codes == documents.end() || !codes->second.is_object() ||
        !codes->second.contains(code))
      return refuse(panels::kCodeUnknownMarker, "no such code");
    const json definition = codes->second[code];

    json& uses = documents[kCodeUses];
    if (!uses.is_object()) uses = json::object();
    json& used = uses[user];
    if (!used.is_array()) used = json::array();
    for (const json& earlier : used)
      if (earlier == code) return refuse(panels::kCodeUsedMarker, "this code was used already");
    // A code without expiresAt reads as 0 and so has expired, as has one whose time equals the
    // current second.
    if (definition.value("expiresAt", int64_t{0}) <= Now())
      return refuse(panels::kCodeExpiredMarker, "this code has expired");

    const json rewards = definition.value(std::string(panels::kRewardsMember), json::object());
    Grant(*player, rewards);
    // The reference leads into the uses document, so this entry is what refuses the same code next
    // time.
    used.push_back(code);
    return Reply::Json(
        {{core::kSuccessMember, true},
         {core::kMessageMember, "code redeemed"},
         {panels::kRewardsMember, rewards},
         {panels::kLooksMember, definition.value(std::string(panels::kLooksMember), json::array())}});
  });
}

}  // namespace sandbox
