/*
 * Signs a user out on the sandbox: the route first makes sure the request's session has a user,
 * then removes that session's entry from the core's session document.
 */
#include "sandbox/core/SettingsEndpoints.h"

#include <string>

#include "sandbox/core/CoreEndpoints.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/interface/SettingsProtocol.h"

namespace sandbox {

namespace protocol = tessivane::core::protocol;

void InstallSettingsEndpoints(Sandbox& server) {
  server.Route("POST", std::string(protocol::kSignOutPath), [](const Request& request, Documents& documents) {
    if (!SessionUser(request, documents)) {
      return Reply::Json({{protocol::kSuccessMember, false},
                          {protocol::kMessageMember, tessivane::core::protocol::kSessionExpiredMessage}});
    }
    // The entry is keyed by the value of the form's first field, so the session has to lead the
    // form.
    documents[kCoreSessions].erase(request.form.front().second);
    return Reply::Json({{protocol::kSuccessMember, true}, {protocol::kMessageMember, ""}});
  });
}

}  // namespace sandbox
