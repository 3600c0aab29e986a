#include "sandbox/panels/MenuActionEndpoints.h"

#include <optional>
#include <string>

#include "sandbox/core/CoreEndpoints.h"
#include "sandbox/panels/MenuReplies.h"
#include "tessivane/screens/panels/Protocol.h"

namespace sandbox {

namespace panels = tessivane::panels;
using nlohmann::json;

void InstallMenuActionEndpoints(Sandbox& server) {
  server.Route("POST", std::string(panels::protocol::kNoticeAcknowledgePath),
               [](const Request& request, Documents& documents) {
                 std::optional<Reply> refusal;
                 json* player = MenuPlayerOf(request, documents, refusal);
                 if (player == nullptr) return *refusal;
                 (*player)["flagB"] = 0;
                 return MenuAccepted("notice acknowledged");
               });
}

}  // namespace sandbox
