/*
 * Builds the JSON replies the menu routes share and resolves a request to its player in two steps,
 * from session to user id and from user id to record. A failed step fills the caller's refusal and
 * yields null, so a handler tests the pointer before using it.
 */
#include "sandbox/panels/MenuReplies.h"

#include <string>

#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/Protocol.h"

namespace sandbox {

namespace core = tessivane::core::protocol;
using nlohmann::json;

Reply MenuExpired() {
  return Reply::Json({{core::kSuccessMember, false}, {core::kMessageMember, core::kSessionExpiredMessage}});
}

Reply MenuRefused(std::string_view message) {
  return Reply::Json({{core::kSuccessMember, false}, {core::kMessageMember, message}});
}

Reply MenuAccepted(std::string_view message) {
  return Reply::Json({{core::kSuccessMember, true}, {core::kMessageMember, message}});
}

json* MenuPlayerOf(const Request& request, Documents& documents, std::optional<Reply>& refusal) {
  const std::optional<std::string> user = SessionUser(request, documents);
  if (!user) {
    refusal = MenuExpired();
    return nullptr;
  }
  auto players = documents.find(kCorePlayers);
  if (players == documents.end() || !players->second.contains(*user)) {
    refusal = MenuRefused("unknown player");
    return nullptr;
  }
  // The pointer leads into the live document, so writes through it change the stored player.
  return &players->second[*user];
}

}  // namespace sandbox
