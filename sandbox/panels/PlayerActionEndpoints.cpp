#include "sandbox/panels/PlayerActionEndpoints.h"

#include "sandbox/GameServer.h"
#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/Protocol.h"

namespace sandbox {

namespace core = tessivane::core::protocol;
using nlohmann::json;

void InstallPlayerActionEndpoints(Sandbox& server) {
  server.LoadFixtures(DefaultFixturesFolder() / "panels");
  player_actions::InstallItemPairEndpoints(server);
  player_actions::InstallOptionEndpoints(server);
  player_actions::InstallExchangeEndpoints(server);
  player_actions::InstallPasswordEndpoints(server);
}

namespace player_actions {

Reply Expired() {
  return Reply::Json({{core::kSuccessMember, false}, {core::kMessageMember, core::kSessionExpiredMessage}});
}

Reply Refused(std::string_view message) {
  return Reply::Json({{core::kSuccessMember, false}, {core::kMessageMember, message}});
}

Reply Accepted(std::string_view message) {
  return Reply::Json({{core::kSuccessMember, true}, {core::kMessageMember, message}});
}

json* PlayerOf(const Request& request, Documents& documents, std::optional<Reply>& refusal, std::string* userId) {
  const std::optional<std::string> user = SessionUser(request, documents);
  if (!user) {
    refusal = Expired();
    return nullptr;
  }
  auto players = documents.find(kCorePlayers);
  if (players == documents.end() || !players->second.contains(*user)) {
    refusal = Refused("unknown player");
    return nullptr;
  }
  if (userId != nullptr) *userId = *user;
  return &players->second[*user];
}

int IntOf(const json& object, std::string_view member) {
  if (!object.is_object()) return 0;
  const auto value = object.find(member);
  return value != object.end() && value->is_number_integer() ? value->get<int>() : 0;
}

}  // namespace player_actions

}  // namespace sandbox
