/*
 * Adds the fixture's extra players to the directory inside the core's list document, so that the
 * list routes can find them. It has to run after those routes are installed, because it merges
 * into the document as it stands at that moment. When the fixture has no usable players, it logs
 * an error and leaves the directory alone.
 */
#include "sandbox/lists/PlayerSearchEndpoints.h"

#include <string>

#include "engine/platform/Debug.h"
#include "sandbox/GameServer.h"
#include "sandbox/core/ListEndpoints.h"
#include "tessivane/screens/lists/PlayerSearchProtocol.h"

namespace sandbox {

namespace protocol = tessivane::lists::protocol;

// The panel reads the relation the list routes write.
static_assert(protocol::kSearchRelationUnrelated == kRelationNone);
static_assert(protocol::kSearchRelationIncoming == kRelationPending);
static_assert(protocol::kSearchRelationPending == kRelationRequested);
static_assert(protocol::kSearchRelationRelated == kRelationListed);

void InstallPlayerSearchEndpoints(Sandbox& server) {
  server.LoadFixtures(DefaultFixturesFolder() / "lists");
  const std::optional<nlohmann::json> extra = server.Document(kListsSearchPlayers);
  if (!extra || !extra->contains("players") || !(*extra)["players"].is_object()) {
    engine::Debug::LogError(std::string("sandbox: fixture ") + kListsSearchPlayers + " has no players");
    return;
  }
  // Works on a separate value, which reaches the server only through SetDocument at the end.
  nlohmann::json lists = server.Document(kCoreLists).value_or(nlohmann::json::object());
  if (!lists.is_object()) lists = nlohmann::json::object();
  nlohmann::json& directory = lists["players"];
  if (!directory.is_object()) directory = nlohmann::json::object();
  for (const auto& [id, player] : (*extra)["players"].items())
    if (!directory.contains(id)) directory[id] = player;
  server.SetDocument(kCoreLists, std::move(lists));
}

}  // namespace sandbox
