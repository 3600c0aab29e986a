// The real player as a child process updating an install folder against the sandbox: through
// restarts of itself, a cut-off download, an install killed between its two phases, and hostile
// releases and installs that must change nothing. The players run on the deterministic clock.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "sandbox/GameServer.h"
#include "sandbox/Sandbox.h"
#include "sandbox/update/UpdateEndpoints.h"
#include "tessivane/startup/UpdateProtocol.h"
#include "tessivane/startup/UpdaterTexts.h"
#include "tests/e2e/startup/ChildProcess.h"
#include "tests/support/FileTree.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
namespace startup = tessivane::startup;
using e2e::ChildProcess;

using testing_support::TreeOf;
std::string ReadText(const fs::path& path) { return testing_support::ReadWholeFile(path); }

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

fs::path Release(const char* version) {
  return sandbox::UpdateFixturesFolder() / (std::string("release-") + version);
}

class PlayerUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    install = folder / "install";
    fs::copy(sandbox::UpdateFixturesFolder() / "trees/1.4.2", install, fs::copy_options::recursive);
    // The player's own version is older than any release: the stored version says what is installed.
    fs::create_directories(folder / "user/persistent");
    std::ofstream(folder / "user/persistent" / startup::kStoredVersionFileName) << "1.4.2\n";
  }
  fs::path Persistent() const { return folder / "user/persistent"; }
  fs::path Cache() const { return folder / "user/cache"; }

  // The player on the updater scene, trusting the fixtures' key for this loopback server; every
  // instance stops after `frames` frames at the latest. On the deterministic clock unless a test needs
  // the real one's pace.
  std::unique_ptr<ChildProcess> StartPlayer(const std::string& serverUrl, int frames = kFrames,
                                            bool deterministic = true) {
    std::vector<std::string> argv{TESSIVANE_PLAYER_EXE,
                                  "--scene",
                                  std::string(startup::kUpdaterScene),
                                  "--server",
                                  serverUrl,
                                  "--data-dir",
                                  (folder / "user").string(),
                                  "--data-path",
                                  (install / "tessivane_Data").string(),
                                  "--frames",
                                  std::to_string(frames),
                                  "--release-key",
                                  sandbox::TestReleasePublicKey()};
    if (deterministic) argv.push_back("--deterministic");
    return std::make_unique<ChildProcess>(argv);
  }
  static constexpr int kFrames = 3000;
  // Deterministic frames do not wait for a server of the test's own, so a loaded machine spends many
  // of them on one reply; the hostile cases also wait out a 30 s limit in player time (1,800 frames).
  static constexpr int kHostileFrames = 12000;

  testing_support::TemporaryFolder folder;
  fs::path install;
};

TEST_F(PlayerUpdate, UpdatesThroughMinorAndPatchPackagesRestartingItselfTwice) {
  ChildProcess server({TESSIVANE_SANDBOX_EXE, "--release", Release("1.5.3").string()}, true);
  ASSERT_TRUE(server.ReadOutput(std::chrono::seconds(20), "\n")) << server.output();
  const std::string url = server.output().substr(0, server.output().find('\n'));

  auto player = StartPlayer(url);
  ASSERT_TRUE(player->ReadOutput(std::chrono::seconds(120))) << player->output();
  const std::string& log = player->output();
  EXPECT_EQ(Count(log, "Updater: started the new instance"), 2u) << log;
  EXPECT_EQ(Count(log, "Updater: leftovers of earlier installs cleaned"), 3u) << log;
  EXPECT_EQ(TreeOf(install), TreeOf(sandbox::UpdateFixturesFolder() / "trees/1.5.3"));
  EXPECT_EQ(ReadText(Persistent() / startup::kStoredVersionFileName), "1.5.3\n");
  EXPECT_FALSE(fs::exists(Persistent() / startup::kStagingFolderName));
  EXPECT_TRUE(TreeOf(Cache()).empty());
  EXPECT_NE(log.find("Updater: local version 1.5.3"), std::string::npos) << log;
}

constexpr int kHostileCases = 5;

class PlayerUpdateInProcessServer : public PlayerUpdate {
 protected:
  void SetUp() override {
    PlayerUpdate::SetUp();
    sandbox::InstallGameEndpoints(server);
    ASSERT_TRUE(server.Start());
  }
  void TearDown() override { server.Stop(); }
  sandbox::Sandbox server;
};

TEST_F(PlayerUpdateInProcessServer, AFullPackageUpdatesToANewMajorVersion) {
  ASSERT_TRUE(sandbox::ServeUpdateRelease(server, Release("2.0.0")));
  auto player = StartPlayer(server.BaseUrl());
  ASSERT_TRUE(player->ReadOutput(std::chrono::seconds(120))) << player->output();
  auto expected = TreeOf(sandbox::UpdateFixturesFolder() / "trees/2.0.0");
  expected.erase(std::string(startup::protocol::kExcludedFileName));
  auto installed = TreeOf(install);
  for (const auto& [path, file] : expected) EXPECT_EQ(installed[path], file) << path;
  EXPECT_EQ(ReadText(Persistent() / startup::kStoredVersionFileName), "2.0.0\n");
  EXPECT_EQ(Count(player->output(), "Updater: started the new instance"), 2u);
}

TEST_F(PlayerUpdateInProcessServer, ADownloadCutOffHalfWayChangesNothing) {
  ASSERT_TRUE(sandbox::ServeUpdateRelease(server, Release("1.5.3")));
  server.Script("GET", std::string(startup::protocol::kPackageBasePath) + "minor-1.5.zip",
                sandbox::ScriptedReply::TruncateBody());
  const auto before = TreeOf(install);
  auto player = StartPlayer(server.BaseUrl());
  ASSERT_TRUE(player->ReadOutput(std::chrono::seconds(120))) << player->output();
  EXPECT_NE(player->output().find("Updater: download failed"), std::string::npos) << player->output();
  EXPECT_EQ(Count(player->output(), "Updater: started the new instance"), 0u);
  EXPECT_EQ(TreeOf(install), before);
  EXPECT_FALSE(fs::exists(Persistent() / startup::kStagingFolderName));
  EXPECT_TRUE(TreeOf(Cache()).empty());
}

TEST_F(PlayerUpdateInProcessServer, AnInstallKilledBetweenItsPhasesIsFinishedAtTheNextStart) {
  ASSERT_TRUE(sandbox::ServeUpdateRelease(server, Release("1.5.3")));
  const auto before = TreeOf(install);
  const fs::path marker = Persistent() / startup::kStagingFolderName / startup::kMarkerFileName;
  {
    // On the real clock: the staged instance waits two seconds before it restarts, time enough to
    // kill it between the phases.
    auto player = StartPlayer(server.BaseUrl(), 600, false);
    for (int i = 0; i < 3000 && !fs::exists(marker); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(marker));
    player->Kill();  // before the restart: the install waits for the next start
  }
  EXPECT_EQ(TreeOf(install), before);
  auto player = StartPlayer(server.BaseUrl());
  ASSERT_TRUE(player->ReadOutput(std::chrono::seconds(120))) << player->output();
  EXPECT_EQ(TreeOf(install), TreeOf(sandbox::UpdateFixturesFolder() / "trees/1.5.3"));
  EXPECT_EQ(ReadText(Persistent() / startup::kStoredVersionFileName), "1.5.3\n");
  EXPECT_FALSE(fs::exists(marker));
  // The completing instance asked for no version information before it installed.
  EXPECT_EQ(server.RequestsTo(startup::protocol::kVersionInfoPath).size(), 2u);
}

// Hostile releases and installs: each ends in sign-in with the install, the stored version and
// everything outside the install as they were. The standalone sandbox serves the release; the body
// that stops needs a scripted reply, which the sandbox in this process gives. Each case is a test of
// its own, so they run side by side (the stopped body holds its frames for the loopback wait, 10 s).
class HostileRelease : public PlayerUpdateInProcessServer, public ::testing::WithParamInterface<int> {};

TEST_P(HostileRelease, ChangesNothingAndSignInFollows) {
  const fs::path stored = Persistent() / startup::kStoredVersionFileName;
  const fs::path outside = folder / "outside";
  const struct {
    const char* name;
    const char* storedVersion;
    std::function<void()> prepare;
    const char* logged;
    std::size_t restarts;
    bool scripted = false;
  } cases[] = {
      {"an older signed release", "1.5.9", [] {}, "is older than this client's 1.5.9", 0},
      {"a release older than one accepted before", "1.4.2",
       [&] { std::ofstream(Persistent() / startup::kAcceptedVersionFileName) << "1.6.0\n"; }, "refused as a replay",
       0},
      {"a target that cannot be replaced", "1.4.2",
       [&] {
         fs::create_directories(install / "bin/launcher");
         std::ofstream(install / "bin/launcher/inside.txt") << "a folder where the release puts a file";
       },
       "bin/launcher is not a file; not replaced", 1},
      {"a linked folder in the install", "1.4.2",
       [&] {
         fs::rename(install / "lib", outside / "lib");
         fs::create_directory_symlink(outside / "lib", install / "lib");
       },
       "symbolic link", 0},
      {"a package body that stops", "1.4.2",
       [&] {
         server.Script("GET", std::string(startup::protocol::kPackageBasePath) + "minor-1.5.zip",
                       sandbox::ScriptedReply::PauseBodyAfter(100));
       },
       "the package did not arrive within", 0, true},
  };
  static_assert(std::size(cases) == kHostileCases);
  ASSERT_TRUE(sandbox::ServeUpdateRelease(server, Release("1.5.3")));
  const auto& c = cases[GetParam()];
  SCOPED_TRACE(c.name);
  fs::remove_all(install);
  fs::remove_all(folder / "user");
  fs::remove_all(outside);
  fs::copy(sandbox::UpdateFixturesFolder() / "trees/1.4.2", install, fs::copy_options::recursive);
  fs::create_directories(Persistent());
  std::ofstream(stored) << c.storedVersion << "\n";
  fs::create_directories(outside);
  std::ofstream(outside / "untouched.tessivane-old") << "not the updater's";
  c.prepare();
  const auto before = TreeOf(install);
  const auto outsideBefore = TreeOf(outside);
  std::unique_ptr<ChildProcess> standalone;
  std::string url = server.BaseUrl();
  if (!c.scripted) {
    standalone = std::make_unique<ChildProcess>(std::vector<std::string>{TESSIVANE_SANDBOX_EXE, "--release",
                                                                         Release("1.5.3").string()},
                                                true);
    ASSERT_TRUE(standalone->ReadOutput(std::chrono::seconds(20), "\n")) << standalone->output();
    url = standalone->output().substr(0, standalone->output().find('\n'));
  }
  auto player = StartPlayer(url, kHostileFrames);
  ASSERT_TRUE(player->ReadOutput(std::chrono::seconds(120))) << player->output();
  const std::string& log = player->output();
  EXPECT_NE(log.find(c.logged), std::string::npos) << log;
  EXPECT_EQ(Count(log, "Updater: started the new instance"), c.restarts) << log;
  EXPECT_EQ(Count(log, "Updater: loading "), 1u) << log;
  EXPECT_EQ(TreeOf(install), before);
  EXPECT_EQ(TreeOf(outside), outsideBefore);
  EXPECT_EQ(ReadText(stored), std::string(c.storedVersion) + "\n");
  EXPECT_EQ(server.RequestsTo(startup::protocol::kVersionInfoPath).empty(), !c.scripted);
}

std::string HostileCaseName(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"OlderSignedRelease", "ReplayedRelease", "TargetThatCannotBeReplaced",
                                       "LinkedFolder", "BodyThatStops"};
  return kNames[info.param];
}
INSTANTIATE_TEST_SUITE_P(Cases, HostileRelease, ::testing::Range(0, kHostileCases), HostileCaseName);

}  // namespace
