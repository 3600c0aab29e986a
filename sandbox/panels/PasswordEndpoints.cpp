/*
 * Handles a password change as a chain of checks, from session to account to old password to the
 * strength of the new one, each with its own refusal. Nothing is written until all have passed;
 * then the new password is stored and the user's other sessions are removed, while the one that
 * sent the request stays.
 */
#include <iterator>
#include <string>

#include "sandbox/RouteHelpers.h"
#include "sandbox/account/AccountEndpoints.h"
#include "sandbox/core/CoreEndpoints.h"
#include "sandbox/panels/PlayerActionEndpoints.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/panels/PasswordChangeProtocol.h"
#include "tessivane/screens/panels/PasswordRules.h"

namespace sandbox::player_actions {

namespace core = tessivane::core::protocol;
namespace panels = tessivane::panels::protocol;
using nlohmann::json;

namespace {

// A missing field becomes empty text, so it meets the same password checks as a wrong entry.
std::string FieldText(const Request& request, std::string_view name) {
  const std::string* value = request.Field(name);
  return value ? *value : std::string();
}

// Every session of the user but the one that asked.
void EndOtherSessions(Documents& documents, const std::string& userId, const std::string& keep) {
  auto sessions = documents.find(kCoreSessions);
  if (sessions == documents.end() || !sessions->second.is_object()) return;
  json& table = sessions->second;
  // erase returns the next iterator, so the loop must not advance again after a removal. dump()
  // gives the stored value as JSON text: a numeric 42 equals the user id "42", while a stored
  // string would keep its quotes and not match.
  for (auto it = table.begin(); it != table.end();)
    it = it.key() != keep && it->dump() == userId ? table.erase(it) : std::next(it);
}

}  // namespace

void InstallPasswordEndpoints(Sandbox& server) {
  server.Route("POST", std::string(panels::kPasswordChangePath), [](const Request& request, Documents& documents) {
    const std::optional<std::string> userId = SessionUser(request, documents);
    if (!userId) return routes::SessionExpired();
    json* account = AccountOfUser(documents, *userId);
    if (account == nullptr) return routes::Refusal("This player has no account password.");
    const std::string oldPassword = FieldText(request, panels::kOldPasswordField);
    const std::string newPassword = FieldText(request, panels::kNewPasswordField);
    if (!AccountPasswordMatches(*account, oldPassword)) return routes::Refusal("The current password is wrong.");
    if (!tessivane::panels::IsStrongPassword(newPassword))
      return routes::Refusal("The new password does not meet the rules.");
    StoreAccountPassword(documents, *account, newPassword);
    EndOtherSessions(documents, *userId, FieldText(request, core::kSessionField));
    return routes::Accepted("Your password is changed.");
  });
}

}  // namespace sandbox::player_actions
