// The sandbox's menu action routes over a real loopback server with the shipped fixtures: what a
// request without a known session gets, and that a refusal changes nothing.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/net/WebRequest.h"
#include "sandbox/GameServer.h"
#include "sandbox/core/CoreEndpoints.h"
#include "sandbox/panels/CodeRedeemEndpoint.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/panels/CodeRedeemProtocol.h"
#include "tessivane/screens/panels/SingleRequestProtocol.h"
#include "tessivane/screens/panels/TwoActionProtocol.h"
#include "tests/support/SandboxFixture.h"

namespace {

using nlohmann::json;
using sandbox::Fields;
namespace wire = tessivane::panels::protocol;

// Posts forms to the menu action routes and checks both the reply and the stored players. SetUp
// installs the routes before it issues the session. Post sends exactly the fields it is given, in
// their order, and never adds the session itself, because the tests depend on where the session
// stands or whether it is there at all.
class MenuActionEndpointsTest : public testing_support::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    sandbox::InstallGameEndpoints(server);
    session = sandbox::IssueSession(server, sandbox::kFixturePlayerId);
    ASSERT_FALSE(session.empty());
  }
  json Post(std::string_view path, const Fields& fields) {
    engine::WebForm form;
    for (const auto& [name, value] : fields) form.AddField(name, value);
    engine::WebRequest request = engine::WebRequest::Post(Url(path), form);
    request.SendWebRequest();
    if (!testing_support::RunToCompletion(request) || request.responseCode() != 200) return nullptr;
    return json::parse(request.downloadHandler()->text(), nullptr, false);
  }
  json Players() const { return *server.Document(sandbox::kCorePlayers); }

  std::string session;
};

TEST_F(MenuActionEndpointsTest, EveryRouteWantsAKnownSessionAsItsFirstField) {
  const json expired = {{"success", false}, {"message", tessivane::core::protocol::kSessionExpiredMessage}};
  const json players = Players();
  // Each route is tried without fields, with an unknown session, and with a valid session in
  // second place. The last is refused as well, since only the first field is looked at for the
  // session.
  for (std::string_view path :
       {wire::kNoticeAcknowledgePath, wire::kFirstActionPath, wire::kSecondActionPath, wire::kRedeemCodePath}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Post(path, {}), expired);
    EXPECT_EQ(Post(path, {{"session", "not-a-session"}, {"code", "WELCOME-2026"}}), expired);
    EXPECT_EQ(Post(path, {{"code", "WELCOME-2026"}, {"session", session}}), expired);
  }
  EXPECT_EQ(Players(), players);
  // The refused requests must not count as attempts at a code, so the document that records them
  // does not even exist yet.
  EXPECT_FALSE(server.Document(sandbox::kCodeAttempts).has_value());
}

TEST_F(MenuActionEndpointsTest, ARedeemedCodeIsGrantedOnceAndItsItemsAddToWhatIsHeld) {
  json held = Players()["1001"]["categoryList1"];
  const json first = Post(wire::kRedeemCodePath, {{"session", session}, {"code", "WELCOME-2026"}});
  // Post returns null when a request fails, and the lookups below need an object.
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first["success"], true);
  EXPECT_EQ(first["rewards"]["currencies"]["first"], 100);
  EXPECT_EQ(first["looks"][0]["key"], "costume_silk");
  const json player = Players()["1001"];
  // The costume is not held yet, so it is expected as a new row at the end, with the rows before
  // it unchanged.
  held.push_back({{"key", "costume_silk"}, {"amount", 1}});
  EXPECT_EQ(player["categoryList1"], held);

  const json again = Post(wire::kRedeemCodePath, {{"session", session}, {"code", "WELCOME-2026"}});
  EXPECT_EQ(again["success"], false);
  // Only the marker has to occur in the message, the wording around it is free.
  EXPECT_NE(again["message"].get<std::string>().find(wire::kCodeUsedMarker), std::string::npos);
  // The second try must leave the player exactly as the first one did, with no reward paid twice.
  EXPECT_EQ(Players()["1001"], player);
}

}  // namespace
