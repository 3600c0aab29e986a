/*
 * Registers the code redemption, two actions that each pay a reward, and the acknowledgement of a
 * notice. The two actions share one helper and differ only in path, state member, balance and
 * reward, so the rule for when an action may be taken stands in one place.
 */
#include "sandbox/panels/MenuActionEndpoints.h"

#include <optional>
#include <string>

#include "sandbox/RouteHelpers.h"
#include "sandbox/core/CoreEndpoints.h"
#include "sandbox/panels/CodeRedeemEndpoint.h"
#include "tessivane/screens/panels/SingleRequestProtocol.h"
#include "tessivane/screens/panels/TwoActionProtocol.h"

namespace sandbox {

namespace panels = tessivane::panels;
using nlohmann::json;

namespace {

// A one-shot action: available while its state member is 1; taking it marks it done (2), counts it
// and grants its reward.
void RouteOneShotAction(Sandbox& server, std::string_view path, const char* stateMember, const char* rewardMember,
                        int reward) {
  // The handler keeps the two member names as bare pointers and runs long after this call, so
  // callers must pass text that outlives the server's routes, such as string literals.
  server.Route("POST", std::string(path),
               [stateMember, rewardMember, reward](const Request& request, Documents& documents) {
                 routes::PlayerAccess access = routes::RequirePlayer(request, documents);
                 if (!access) return *access.refusal;
                 json* player = access.player;
                 // State 1 with numberF at 4 becomes state 2 with numberF at 5. A repeat then
                 // finds 2 and is refused, so the reward is not paid again.
                 if (routes::IntMember(*player, stateMember) != 1)
                   return routes::Refusal("this action is not available now");
                 (*player)[stateMember] = 2;
                 (*player)["numberF"] = routes::IntMember(*player, "numberF") + 1;
                 (*player)[rewardMember] = routes::IntMember(*player, rewardMember) + reward;
                 return routes::Accepted("reward received");
               });
}

}  // namespace

void InstallMenuActionEndpoints(Sandbox& server) {
  InstallCodeRedeemEndpoint(server);
  RouteOneShotAction(server, panels::protocol::kFirstActionPath, "optionA", "statA", kFirstActionReward);
  RouteOneShotAction(server, panels::protocol::kSecondActionPath, "optionB", "statB", kSecondActionReward);
  server.Route("POST", std::string(panels::protocol::kNoticeAcknowledgePath),
               [](const Request& request, Documents& documents) {
                 routes::PlayerAccess access = routes::RequirePlayer(request, documents);
                 if (!access) return *access.refusal;
                 // The flag is cleared without a look at its old value, so acknowledging twice is
                 // accepted and changes nothing more.
                 json* player = access.player;
                 (*player)["flagB"] = 0;
                 return routes::Accepted("notice acknowledged");
               });
}

}  // namespace sandbox
