#pragma once
// A player with the client core's services (overlay, session manager, both stores) against a fresh
// loopback game server that serves every subsystem's endpoints, with the configuration asset pointed
// at it. Frames run on the deterministic clock; between frames the network and the background jobs
// get a moment to move.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/Content.h"
#include "content/core/ServicesScene.h"
#include "engine/Engine.h"
#include "engine/net/WebRequest.h"
#include "sandbox/GameServer.h"
#include "sandbox/Sandbox.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/RequestTexts.h"
#include "tessivane/core/request/SessionManager.h"
#include "tests/support/FixturePlayer.h"
#include "tests/support/PlayerFixture.h"

namespace testing_support {

// The fixture player's session (sandbox/fixtures/core/core_sessions.json).
inline constexpr std::string_view kFixtureSession = "sandbox-session-1001";

class CoreServicesTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    content::RegisterAll();
    server = std::make_unique<sandbox::Sandbox>();
    sandbox::InstallGameEndpoints(*server);
    ASSERT_TRUE(server->Start());
    auto config = std::make_unique<tessivane::core::ApiConfig>();
    config->baseUrl = server->BaseUrl();
    engine::Resources::Add(std::string(tessivane::core::kApiConfigPath), std::move(config));
  }
  void TearDown() override {
    PlayerTest::TearDown();
    server->Stop();
    EXPECT_TRUE(server->Errors().empty()) << server->Errors().front();
  }

  // The services of the services scene, made in the persistent scene.
  void BuildServices() {
    content::core::BuildServices();
    player->Frame();
  }
  void SignIn(std::string_view session = kFixtureSession) {
    tessivane::core::SessionManager::Instance->SetSession(std::string(session));
  }
  // Sets members of the fixture player on the server (null removes one); `fetch`: then fetches the
  // player store again, as the client would see them.
  void SetPlayer(const nlohmann::json& members, bool fetch = true) {
    PatchFixturePlayer(*server, members);
    if (!fetch) return;
    tessivane::core::PlayerDataStore::Instance->Fetch();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(tessivane::core::PlayerDataStore::Instance->isLoaded);
  }

  // Runs frames until `done` holds (false when it still does not after a generous bound).
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine::WebRequest::PollAll(5);
      engine::BackgroundJobs::WaitForAny(std::chrono::milliseconds(5));
      player->Frame();
    }
    return done();
  }
  // Runs until no request is in flight and the routines that awaited them had a frame to go on.
  bool Settle() {
    const bool idle = RunUntil([] { return engine::WebRequest::InFlightCount() == 0; });
    player->Frame();
    player->Frame();
    return idle;
  }
  // Runs until no request is in flight, also none that a finished request started.
  bool SettleAll() {
    for (int round = 0; round < 10; ++round) {
      if (!Settle()) return false;
      if (engine::WebRequest::InFlightCount() == 0) return true;
    }
    return false;
  }
  // Runs `seconds` of game time, letting the network move between frames.
  void RunSecondsWithNetwork(double seconds) {
    const double end = engine::Time::timeAsDouble() + seconds;
    while (engine::Time::timeAsDouble() < end) {
      engine::WebRequest::PollAll(1);
      player->Frame();
    }
  }
  // Error entries of the log.
  int Errors() const { return log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception); }

  // The form fields the server received on `path`, one list per request.
  std::vector<sandbox::Fields> FormsTo(std::string_view path) const {
    std::vector<sandbox::Fields> forms;
    for (const sandbox::Request& request : server->RequestsTo(path)) forms.push_back(request.form);
    return forms;
  }
  // Paths of every request received, in order.
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const sandbox::Request& request : server->Requests()) paths.push_back(request.path);
    return paths;
  }

  std::unique_ptr<sandbox::Sandbox> server;
};

}  // namespace testing_support
