/*
 * Sells a numbered offer: the route resolves the player, parses the offer number, finds the offer
 * in the options document, then takes the price from statA and adds the amount to statB. The
 * refusals all come before the first write, so a refused purchase leaves both balances as they
 * were.
 */
#include <charconv>
#include <string>

#include "sandbox/RouteHelpers.h"
#include "sandbox/panels/PlayerActionEndpoints.h"
#include "tessivane/screens/panels/OptionRequestProtocol.h"
#include "tessivane/screens/panels/Protocol.h"

namespace sandbox::player_actions {

namespace panels = tessivane::panels::protocol;
using nlohmann::json;

namespace {

// The whole field as a decimal integer, or none.
std::optional<int> Number(const std::string* text) {
  if (text == nullptr || text->empty()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // from_chars stops at the first character it cannot use, so the end check turns down "3x". A
  // leading space, a plus sign or a value beyond int is an error as well.
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

// Returns a pointer into the document, not a copy; if two offers share a number, the first one
// wins.
const json* OfferNumbered(const Documents& documents, int number) {
  const auto document = documents.find(kPanelsOptions);
  if (document == documents.end() || !document->second.contains("options")) return nullptr;
  for (const json& offer : document->second["options"])
    if (routes::IntMember(offer, "number") == number) return &offer;
  return nullptr;
}

}  // namespace

void InstallOptionEndpoints(Sandbox& server) {
  server.Route("POST", std::string(panels::kOptionPath), [](const Request& request, Documents& documents) {
    routes::PlayerAccess access = routes::RequirePlayer(request, documents);
    if (!access) return *access.refusal;
    json* player = access.player;
    const std::optional<int> number = Number(request.Field(panels::kOptionField));
    const json* offer = number ? OfferNumbered(documents, *number) : nullptr;
    if (offer == nullptr) return routes::Refusal("There is no such offer.");
    // Just this one offer is tied to flagA; the others can be bought again.
    const bool oncePerAccount = *number == panels::kOncePerAccountOption;
    if (oncePerAccount && routes::IntMember(*player, "flagA") == 1)
      return routes::Refusal("This offer was already taken.");
    // With a balance of 120, a price of 100 and an amount of 5, statA ends at 20 and statB rises
    // by 5.
    const int price = routes::IntMember(*offer, "price");
    const int balance = routes::IntMember(*player, "statA");
    if (balance < price) return routes::Refusal("Not enough coins.");
    (*player)["statA"] = balance - price;
    (*player)["statB"] = routes::IntMember(*player, "statB") + routes::IntMember(*offer, "amount");
    if (oncePerAccount) (*player)["flagA"] = 1;
    return routes::Accepted("Thank you for your purchase.");
  });
}

}  // namespace sandbox::player_actions
