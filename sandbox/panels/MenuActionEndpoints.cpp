#include "sandbox/panels/MenuActionEndpoints.h"

#include <optional>
#include <string>

#include "sandbox/core/CoreEndpoints.h"
#include "sandbox/panels/CodeRedeemEndpoint.h"
#include "sandbox/panels/MenuReplies.h"
#include "tessivane/screens/panels/Protocol.h"

namespace sandbox {

namespace panels = tessivane::panels;
using nlohmann::json;

namespace {

int IntOf(const json& object, const char* member) {
  const auto value = object.find(member);
  return value != object.end() && value->is_number_integer() ? value->get<int>() : 0;
}

// A one-shot action: available while its state member is 1; taking it marks it done (2), counts it
// and grants its reward.
void RouteOneShotAction(Sandbox& server, std::string_view path, const char* stateMember, const char* rewardMember,
                        int reward) {
  server.Route("POST", std::string(path),
               [stateMember, rewardMember, reward](const Request& request, Documents& documents) {
                 std::optional<Reply> refusal;
                 json* player = MenuPlayerOf(request, documents, refusal);
                 if (player == nullptr) return *refusal;
                 if (IntOf(*player, stateMember) != 1) return MenuRefused("this action is not available now");
                 (*player)[stateMember] = 2;
                 (*player)["numberF"] = IntOf(*player, "numberF") + 1;
                 (*player)[rewardMember] = IntOf(*player, rewardMember) + reward;
                 return MenuAccepted("reward received");
               });
}

}  // namespace

void InstallMenuActionEndpoints(Sandbox& server) {
  InstallCodeRedeemEndpoint(server);
  RouteOneShotAction(server, panels::protocol::kFirstActionPath, "optionA", "statA", kFirstActionReward);
  RouteOneShotAction(server, panels::protocol::kSecondActionPath, "optionB", "statB", kSecondActionReward);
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
