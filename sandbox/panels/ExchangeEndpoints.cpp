/*
 * Trades a player's statD points for statB at a rate picked by index from the exchanges document.
 * ExchangeAt turns the request field into a pointer to the chosen entry, and the handler compares
 * points with cost before it writes either balance.
 */
#include <charconv>
#include <string>

#include "sandbox/RouteHelpers.h"
#include "sandbox/panels/PlayerActionEndpoints.h"
#include "tessivane/screens/panels/PointsExchangeProtocol.h"

namespace sandbox::player_actions {

namespace panels = tessivane::panels::protocol;
using nlohmann::json;

namespace {

// The exchange at the index the field names, or null.
const json* ExchangeAt(const Documents& documents, const std::string* field) {
  if (field == nullptr || field->empty()) return nullptr;
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(field->data(), field->data() + field->size(), index);
  // The parser stops at the first character that is no digit, so the end check is what rejects 2x.
  // A minus sign or a number too large for the type gives an error instead.
  if (error != std::errc() || end != field->data() + field->size()) return nullptr;
  const auto document = documents.find(kPanelsExchanges);
  if (document == documents.end()) return nullptr;
  const auto exchanges = document->second.find("exchanges");
  // With two exchanges the indexes 0 and 1 are valid and 2 gives null.
  if (exchanges == document->second.end() || !exchanges->is_array() || index >= exchanges->size()) return nullptr;
  return &(*exchanges)[index];
}

}  // namespace

void InstallExchangeEndpoints(Sandbox& server) {
  server.Route("POST", std::string(panels::kExchangePath), [](const Request& request, Documents& documents) {
    routes::PlayerAccess access = routes::RequirePlayer(request, documents);
    if (!access) return *access.refusal;
    json* player = access.player;
    const json* exchange = ExchangeAt(documents, request.Field(panels::kExchangeOptionField));
    if (exchange == nullptr) return routes::Refusal("There is no such exchange.");
    const int cost = routes::IntMember(*exchange, "points");
    const int points = routes::IntMember(*player, "statD");
    // Having exactly the cost is enough: 50 points at a cost of 50 leave 0.
    if (points < cost) return routes::Refusal("Not enough affiliation points.");
    (*player)["statD"] = points - cost;
    (*player)["statB"] = routes::IntMember(*player, "statB") + routes::IntMember(*exchange, "gems");
    return routes::Accepted("Exchanged.");
  });
}

}  // namespace sandbox::player_actions
