// The updater's overall time limits against a loopback server that trickles its replies just above
// the transfer's stall rate: the limits run on the player's clock, so the deterministic clock ends
// them without the test waiting.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/game/startup/UpdaterFixture.h"

namespace updater_test {
namespace {

namespace startup = tessivane::startup;

class TricklingServer {
 public:
  // `version`: the version information served (signed with the fixtures' key) or trickled.
  TricklingServer(std::string version, bool trickleVersion, std::string packagePath) {
    const std::string signature = *engine::Ed25519::Sign(sandbox::TestReleaseSeed(), version);
    server_.Get(std::string(protocol::kVersionInfoPath), [=, this](const httplib::Request&, httplib::Response& r) {
      if (trickleVersion) return Trickle(r, version.size() * 1000);
      r.set_content(version, "application/json");
    });
    server_.Get(std::string(protocol::kVersionInfoPath) + std::string(protocol::kSignatureSuffix),
                [=](const httplib::Request&, httplib::Response& r) { r.set_content(signature, "text/plain"); });
    server_.Get(packagePath, [this](const httplib::Request&, httplib::Response& r) { Trickle(r, 1u << 20); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~TricklingServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  bool trickling() const { return trickling_; }

 private:
  // About 3 KiB a second: above the stall rate, far below any useful rate.
  void Trickle(httplib::Response& response, std::size_t size) {
    trickling_ = true;
    response.set_content_provider(size, "application/octet-stream",
                                  [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                    const std::string piece(64, 'x');
                                    return !stopping_ && sink.write(piece.data(), piece.size());
                                  });
  }
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_ = false;
  std::atomic<bool> trickling_ = false;
};

nlohmann::json VersionWithPatch(const std::string& path, std::int64_t size) {
  const nlohmann::json none = {{"path", ""}, {"sizeMb", 0}, {"label", ""}, {"size", 0}, {"sha256", ""}};
  return {
      {"version", "1.4.3"},
      {"major", 1},
      {"minor", 4},
      {"patch", 3},
      {"minorPackage", none},
      {"patchPackage",
       {{"path", path}, {"sizeMb", 1.0}, {"label", "trickle"}, {"size", size}, {"sha256", std::string(64, 'a')}}},
      {"fullPackages", nlohmann::json::array()}};
}

TEST_F(UpdaterTest, TricklingRepliesEndAtTheirOverallTimeLimit) {
  InstallTree("1.4.2");
  const auto before = TreeOf(install);
  const struct {
    const char* name;
    bool trickleVersion;
    std::string_view status;
    const char* logged;
    double limitSeconds;
  } cases[] = {
      {"version information", true, startup::kCannotUpdateText, "did not arrive within 30.0 seconds",
       startup::kVersionInfoTimeLimitSeconds},
      // 1 MiB at 16 KiB/s and the 30 seconds of every package.
      {"package", false, startup::kDownloadFailedText, "did not arrive within 94 seconds", 94},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TricklingServer trickling(VersionWithPatch("slow.zip", 1 << 20).dump(), c.trickleVersion,
                              std::string(protocol::kPackageBasePath) + "slow.zip");
    tessivane::core::ApiConfig::Instance()->baseUrl = trickling.BaseUrl();
    log.Clear();
    engine::SceneManager::RegisterScene("Start", [] {});
    engine::SceneManager::LoadScene("Start");
    player->Frame();
    StartUpdater();
    // The replies before the trickle arrive in their frames (the fixture's frames wait for them); from
    // there on, frames as fast as the player runs them.
    ASSERT_TRUE(RunUntil([&] { return trickling.trickling(); }));
    ASSERT_TRUE(player->RunUntil([&] { return updater->state == UpdaterState::Failed; }, 20000));
    const double failedAt = engine::Time::unscaledTime();
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_TRUE(RunUntil([&] { return Status() == c.status; }));
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "Home"; }));
    EXPECT_GT(failedAt, c.limitSeconds);
    EXPECT_EQ(TreeOf(install), before);
    EXPECT_FALSE(fs::exists(ClientUpdater::StagingFolder()));
  }
}

}  // namespace
}  // namespace updater_test
