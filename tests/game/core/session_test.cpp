// The configuration asset, the session value and the shared reply check.

#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/json/JsonError.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/RequestTexts.h"
#include "tessivane/core/request/SessionManager.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/ShippedContent.h"

namespace {

using engine::GameObject;
using engine::LogType;
using engine::SceneManager;
using tessivane::core::ApiConfig;
using tessivane::core::SessionManager;

// Distinctive enough that finding it in a log line can only mean the session value leaked.
constexpr const char* kSession = "s3cr3t-session-value";

// Starts each test in the scene "Start" with a signed-in manager, so a scene change or a lost
// value can be put down to the call under test.
class SessionTest : public testing_support::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    SceneManager::RegisterScene("RedirectTarget", [] {});
    SceneManager::RegisterScene("ExpiredTarget", [] {});
    SceneManager::RegisterScene("Start", [] {});
    player->Boot("Start");
    manager = GameObject::Create("Session")->AddComponent<SessionManager>();
    manager->redirectScene = "RedirectTarget";
    manager->expiredScene = "ExpiredTarget";
    manager->SetSession(kSession);
  }
  // A scene load asked for by the check takes effect in the next frame, so one has to run before
  // the name is read.
  std::string SceneAfterAFrame() {
    player->Frame();
    return SceneManager::GetActiveScene().name;
  }
  SessionManager* manager = nullptr;
};

struct CheckCase {
  const char* name;
  std::string reply;
  // True means that the caller may go on with the reply, not that the request succeeded: a plain
  // failure passes too.
  bool passes;
  const char* scene;  // the scene loaded by the check
  // False only for an expired session; a redirect leaves the value in place.
  bool sessionKept;
};

// The first rule that fits decides. With success true a redirect flag is ignored, and with a
// redirect the message isn't looked at, so an expired message beside it keeps the session. The
// message must match exactly: in capitals it counts as a plain failure.
TEST_F(SessionTest, ReplyCheckDecidesBySuccessThenRedirectThenExpiredMessage) {
  const std::string expired = std::string(tessivane::core::kSessionExpiredMessage);
  const CheckCase cases[] = {
      {"success", R"({"success":true})", true, "Start", true},
      {"success with redirect", R"({"success":true,"redirect":true})", true, "Start", true},
      {"redirect", R"({"success":false,"redirect":true,"message":"moved"})", false, "RedirectTarget", true},
      {"redirect wins over expiry", R"({"success":false,"redirect":true,"message":")" + expired + R"("})", false,
       "RedirectTarget", true},
      {"expired", R"({"success":false,"message":")" + expired + R"("})", false, "ExpiredTarget", false},
      {"expired in other case", R"({"success":false,"message":"SESSION EXPIRED"})", true, "Start", true},
      {"plain failure", R"({"success":false,"message":"no stock"})", true, "Start", true},
      {"failure without message", R"({"success":false})", true, "Start", true},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before may have ended in another scene; the manager survives the load.
    player->Boot("Start");
    manager->SetSession(kSession);
    log.Clear();
    EXPECT_EQ(manager->CheckReply(c.reply), c.passes);
    EXPECT_EQ(SceneAfterAFrame(), c.scene);
    EXPECT_EQ(manager->sessionValue == kSession, c.sessionKept);
    EXPECT_EQ(log.Count(LogType::Warning), c.passes ? 0 : 1);
    EXPECT_FALSE(log.Contains(kSession));
  }
}

TEST_F(SessionTest, ReplyThatIsNoRecordRaisesAndChangesNothing) {
  // Four ways to be no record: nothing at all, a JSON null, text that isn't JSON, and a success
  // field of the wrong kind.
  for (const char* reply : {"", "null", "<html>", R"({"success":"yes"})"}) {
    SCOPED_TRACE(reply);
    EXPECT_THROW(manager->CheckReply(reply), engine::JsonError);
    // The error comes before any decision is made, so neither a scene load nor a sign-out may
    // follow it.
    EXPECT_EQ(SceneAfterAFrame(), "Start");
    EXPECT_EQ(manager->sessionValue, kSession);
  }
}

TEST_F(SessionTest, SessionGateFollowsTheValueAndTheManagerLiveness) {
  EXPECT_TRUE(SessionManager::HasSession());
  manager->SetSession("");
  EXPECT_FALSE(SessionManager::HasSession());
  manager->SetSession(kSession);
  manager->ClearSession();
  EXPECT_FALSE(SessionManager::HasSession());
  manager->SetSession(kSession);
  // The value is set again just before, so the false answer below can come only from the manager
  // being gone.
  engine::Object::DestroyImmediate(manager->gameObject());
  EXPECT_FALSE(SessionManager::HasSession());
  EXPECT_FALSE(log.Contains(kSession));
}

TEST_F(SessionTest, SecondManagerDestroysItselfAndTheFirstKeepsItsValue) {
  // A reference is kept because it turns false once the object is destroyed, which a plain pointer
  // can't show.
  engine::Ref<GameObject> second = GameObject::Create("Second");
  second->AddComponent<SessionManager>();
  player->Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(SessionManager::Instance.get(), manager);
  EXPECT_EQ(manager->sessionValue, kSession);
  // The first one survives a scene load.
  player->Boot("RedirectTarget");
  EXPECT_TRUE(SessionManager::Instance);
}

TEST_F(SessionTest, ConfigurationIsLoadedByPathAndAgainOnceTheCachedOneIsGone) {
  // No asset has been added yet, so there is no address to build and the error names the path that
  // was tried.
  EXPECT_EQ(ApiConfig::Instance(), nullptr);
  EXPECT_FALSE(ApiConfig::Url("/x").has_value());
  EXPECT_TRUE(log.Contains(LogType::Error, tessivane::core::kApiConfigPath));

  auto first = std::make_unique<ApiConfig>();
  first->baseUrl = "http://one";
  // The resources take over the asset; the pointer returned is kept only for the comparison below.
  ApiConfig* added = engine::Resources::Add(std::string(tessivane::core::kApiConfigPath), std::move(first));
  EXPECT_EQ(ApiConfig::Instance(), added);
  // The path is appended to the base as it stands, query included.
  EXPECT_EQ(ApiConfig::Url("/path?x=1").value(), "http://one/path?x=1");

  // A new run (a new player) has its own assets; the old cached one is dead and must not be used.
  player.reset();
  // The old player is reset first, because assigning alone would build the new one while the old
  // was still alive.
  player = std::make_unique<engine::Player>();
  auto second = std::make_unique<ApiConfig>();
  second->baseUrl = "http://two";
  engine::Resources::Add(std::string(tessivane::core::kApiConfigPath), std::move(second));
  EXPECT_EQ(ApiConfig::Url("").value(), "http://two");
}

class ShippedConfigTest : public testing_support::WithShippedContent<testing_support::PlayerTest> {};

TEST_F(ShippedConfigTest, ClientShipsAConfigurationAssetWithALoopbackDefault) {
  ApiConfig* config = ApiConfig::Instance();
  ASSERT_NE(config, nullptr);
  // Only the start is compared, which leaves the port open.
  EXPECT_EQ(config->baseUrl.rfind("http://127.0.0.1:", 0), 0u) << config->baseUrl;
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(ShippedConfigTest, EveryNewRunTalksToTheServerThePlayerWasGiven) {
  content::RegisterAll();
  // Has to be set before the player is made, since the configuration gets its address when a run
  // starts.
  content::SetServerBaseUrl("http://127.0.0.1:4567");
  player.reset();
  player = std::make_unique<engine::Player>(Options());
  // Put back at once so later tests aren't affected; the running player keeps the address it was
  // given.
  content::SetServerBaseUrl("");
  ASSERT_NE(ApiConfig::Instance(), nullptr);
  EXPECT_EQ(ApiConfig::Instance()->baseUrl, "http://127.0.0.1:4567");
}

}  // namespace
