// The player's --server and --data-dir options: an explicit server address is checked and used as
// given; without one the embedded game server starts and answers on loopback.

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "player/ServerOptions.h"
#include "sandbox/update/UpdateEndpoints.h"
#include "tests/support/SandboxFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Takes the arguments the way a command line does, without the program name, through parsing and
// then applying. A parse error would leave as an exception, so an empty result comes from
// ApplyServerOptions refusing the values.
std::optional<player::ServerConnection> Apply(std::vector<std::string> arguments) {
  CLI::App app;
  player::ServerOptions options;
  player::AddServerOptions(app, options);
  std::reverse(arguments.begin(), arguments.end());  // CLI11 takes them last first
  app.parse(arguments);
  return player::ApplyServerOptions(options);
}

// An address needs http or https and a host without spaces. Only the slash at the end goes, the
// path stays: "/api/" becomes "/api". A refused address gives no connection and an error that
// names the option.
TEST(ServerOptions, ServerAddressIsCheckedAndKeptWithoutTrailingSlash) {
  struct Case {
    std::string given;
    std::optional<std::string> baseUrl;
  };
  const std::vector<Case> cases = {
      {"https://game.example.net", "https://game.example.net"},
      {"http://127.0.0.1:8080/api/", "http://127.0.0.1:8080/api"},
      {"ftp://game.example.net", std::nullopt},
      {"game.example.net", std::nullopt},
      {"https://", std::nullopt},
      {"https://evil.example net", std::nullopt},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    const auto connection = Apply({"--server", c.given});
    // Stops at a mismatch, which also keeps the dereference of `c.baseUrl` below from meeting an
    // empty optional.
    ASSERT_EQ(connection.has_value(), c.baseUrl.has_value()) << c.given;
    if (connection) {
      EXPECT_EQ(connection->baseUrl, *c.baseUrl);
      EXPECT_EQ(connection->embedded, nullptr);
    } else {
      EXPECT_TRUE(log.Contains(engine::LogType::Error, "--server")) << c.given;
    }
  }
}

TEST(ServerOptions, WithoutAServerTheEmbeddedOneAnswersOnLoopback) {
  const auto connection = Apply({});
  ASSERT_TRUE(connection.has_value());
  ASSERT_NE(connection->embedded, nullptr);
  // A prefix test; the port after the colon is left open.
  EXPECT_EQ(connection->baseUrl.rfind("http://127.0.0.1:", 0), 0u) << connection->baseUrl;
  engine::WebRequest request = engine::WebRequest::Get(connection->baseUrl + "/no-such-endpoint");
  request.SendWebRequest();
  ASSERT_TRUE(testing_support::RunToCompletion(request));
  // A 404 is an answer: it shows that a server listens at the address, which a failed connection
  // would not.
  EXPECT_EQ(request.responseCode(), 404);
}

// The embedded sandbox signs its releases with the fixtures' key, so its run trusts that key; another
// server's run trusts the configuration's key unless --release-key names one.
TEST(ServerOptions, TheReleaseKeyOfARunFollowsItsServer) {
  const std::string own(64, 'a');
  // The second case shows that a key given by option also wins over the embedded server's own.
  const struct {
    std::vector<std::string> arguments;
    std::string key;
  } cases[] = {
      {{}, sandbox::TestReleasePublicKey()},
      {{"--release-key", own}, own},
      {{"--server", "https://game.example.net"}, ""},
      {{"--server", "http://127.0.0.1:9", "--release-key", own}, own},
  };
  for (const auto& c : cases) {
    const auto connection = Apply(c.arguments);
    ASSERT_TRUE(connection.has_value());
    EXPECT_EQ(connection->releaseKey, c.key);
  }
}

// Naming a server keeps the embedded one from starting. Only the place of the folders under the
// root is checked, not their names.
TEST(ServerOptions, DataDirHoldsTheUsersFolders) {
  testing_support::TemporaryFolder root;
  ASSERT_TRUE(Apply({"--server", "https://game.example.net", "--data-dir", root.path().string()}));
  const std::string persistent = engine::Application::persistentDataPath();
  const std::string cache = engine::Application::temporaryCachePath();
  // The data root is a process-wide setting, so both paths are read first and the root is then
  // reset, before the temporary folder goes and other tests run.
  engine::Application::SetDataRoot({});
  EXPECT_EQ(persistent.rfind(root.path().string(), 0), 0u) << persistent;
  EXPECT_EQ(cache.rfind(root.path().string(), 0), 0u) << cache;
}

}  // namespace
