#include <charconv>
#include <string>

#include "sandbox/panels/PlayerActionEndpoints.h"
#include "tessivane/screens/panels/Protocol.h"

namespace sandbox::player_actions {

namespace panels = tessivane::panels::protocol;
using nlohmann::json;

namespace {

// The exchange at the index the field names, or null.
const json* ExchangeAt(const Documents& documents, const std::string* field) {
  if (field == nullptr || field->empty()) return nullptr;
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(field->data(), field->data() + field->size(), index);
  if (error != std::errc() || end != field->data() + field->size()) return nullptr;
  const auto document = documents.find(kPanelsExchanges);
  if (document == documents.end()) return nullptr;
  const auto exchanges = document->second.find("exchanges");
  if (exchanges == document->second.end() || !exchanges->is_array() || index >= exchanges->size()) return nullptr;
  return &(*exchanges)[index];
}

}  // namespace

void InstallExchangeEndpoints(Sandbox& server) {
  server.Route("POST", std::string(panels::kExchangePath), [](const Request& request, Documents& documents) {
    std::optional<Reply> refusal;
    json* player = PlayerOf(request, documents, refusal);
    if (player == nullptr) return *refusal;
    const json* exchange = ExchangeAt(documents, request.Field(panels::kExchangeOptionField));
    if (exchange == nullptr) return Refused("There is no such exchange.");
    const int cost = IntOf(*exchange, "points");
    const int points = IntOf(*player, "statD");
    if (points < cost) return Refused("Not enough affiliation points.");
    (*player)["statD"] = points - cost;
    (*player)["statB"] = IntOf(*player, "statB") + IntOf(*exchange, "gems");
    return Accepted("Exchanged.");
  });
}

}  // namespace sandbox::player_actions
