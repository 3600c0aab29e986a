// The sandbox's profile statistics route over a real loopback server with the shipped fixtures: the
// session decides whose statistics come back, and the rates are the server's own shares.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/net/WebRequest.h"
#include "sandbox/GameServer.h"
#include "sandbox/core/CoreEndpoints.h"
#include "sandbox/panels/ProfileEndpoints.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/panels/ProfileProtocol.h"
#include "tests/support/SandboxFixture.h"

namespace {

using nlohmann::json;
namespace core = tessivane::core::protocol;

// Posts a session to the profile statistics route of a local sandbox server and checks the JSON
// that comes back. The base fixture is set up first and the game's routes are then installed on
// its server, so the posts find a route to answer them. PostStats turns a request that does not
// finish, or a status other than 200, into a null value, which the tests catch by asking for an
// object first.
class ProfileEndpointsTest : public testing_support::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    sandbox::InstallGameEndpoints(server);
  }
  // The reply as JSON; null when none came.
  json PostStats(const std::string& session) {
    engine::WebForm form;
    form.AddField(std::string(core::kSessionField), session);
    engine::WebRequest request = engine::WebRequest::Post(Url(tessivane::panels::protocol::kProfileStatsPath),
                                                          form);
    request.SendWebRequest();
    if (!testing_support::RunToCompletion(request) || request.responseCode() != 200) return nullptr;
    return json::parse(request.downloadHandler()->text());
  }
};

TEST_F(ProfileEndpointsTest, TheSessionsPlayerGetsRecordedCountsAndDerivedRates) {
  // The session is issued for the fixture player on the same server, so the route can find whose
  // statistics to return.
  const json reply = PostStats(sandbox::IssueSession(server, sandbox::kFixturePlayerId));
  ASSERT_TRUE(reply.is_object());
  EXPECT_EQ(reply["success"], true);
  const json& stats = reply["stats"];
  EXPECT_EQ(stats["battles"], 1240);
  EXPECT_EQ(stats["wins"], 930);
  EXPECT_EQ(stats["losses"], 310);
  // The shares are in percent of the battles: 930 of 1240 is 75 and 310 of 1240 is 25.
  EXPECT_FLOAT_EQ(stats["winRate"].get<float>(), 75.0f);
  EXPECT_FLOAT_EQ(stats["lossRate"].get<float>(), 25.0f);
  EXPECT_FLOAT_EQ(stats["skillRate"].get<float>(), 62.5f);
}

// The refusal is still an answer with status 200, or PostStats would have given null. What tells
// it apart is the success flag, the message and the absence of statistics.
TEST_F(ProfileEndpointsTest, AnUnknownSessionIsTold) {
  const json reply = PostStats("not-a-session");
  ASSERT_TRUE(reply.is_object());
  EXPECT_EQ(reply["success"], false);
  EXPECT_EQ(reply["message"], core::kSessionExpiredMessage);
  EXPECT_FALSE(reply.contains("stats"));
}

}  // namespace
