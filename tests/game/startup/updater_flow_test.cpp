// The updater against the sandbox's update service: the skip query, the clean-up, the stored
// version, the release key's trust, the plan's ordering of versions, the failed checks, whole updates
// through both install phases, and completions that fail or are killed at each of their steps.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <utility>

#include "content/Content.h"
#include "tests/game/startup/UpdaterFixture.h"

namespace updater_test {
namespace {

using engine::LogType;
namespace startup = tessivane::startup;

// Every row runs a whole start with one scripted reply to the skip query. Only skipUpdate equal to
// 1 leads to the skip scene; a 2, an empty body, text that does not parse and a status 500 all let
// the normal flow go on. The leftover file shows which way it went, since the clean-up runs only
// when the start was not skipped.
TEST_F(UpdaterTest, SkipQueryHasThreeOutcomes) {
  const struct {
    const char* name;
    std::optional<sandbox::Reply> reply;
    bool skips;
  } cases[] = {
      {"skip", sandbox::Reply::Json({{"skipUpdate", 1}}), true},
      {"another value", sandbox::Reply::Json({{"skipUpdate", 2}}), false},
      {"empty reply", sandbox::Reply::Text(""), false},
      {"unreadable reply", sandbox::Reply::Text("{not json"), false},
      {"server error", sandbox::Reply::Status(500), false},
  };
  ServeVersion(1, 4, 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written again for each row, because the rows that do not skip delete it.
    WriteText(install / "leftover.tessivane-old", "old");
    // Requests recorded for an earlier row would count against this one's checks on the version
    // path.
    server->ClearRequests();
    server->ClearScripts();
    // The reply is dereferenced without a check, so a new row has to carry one.
    server->Script("GET", std::string(protocol::kSkipCheckPath), sandbox::ScriptedReply::Respond(*c.reply));
    // The previous row ended in another scene. Going back to "Start" first keeps the later wait on
    // the active scene from being met by what that row left behind.
    engine::SceneManager::RegisterScene("Start", [] {});
    engine::SceneManager::LoadScene("Start");
    player->Frame();
    StartUpdater()->skipScene = "SkipTarget";
    if (!engine::SceneManager::HasScene("SkipTarget")) engine::SceneManager::RegisterScene("SkipTarget", [] {});
    // A skip can load the next scene and take the updater with it while its state is still Idle,
    // so a null updater ends the wait as well.
    ASSERT_TRUE(RunUntil([&] { return !updater || updater->state != UpdaterState::Idle; }));
    if (c.skips) {
      EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "SkipTarget"; }));
      EXPECT_TRUE(fs::exists(install / "leftover.tessivane-old"));
      EXPECT_TRUE(server->RequestsTo(protocol::kVersionInfoPath).empty());
    } else {
      // Checked without a further wait: the clean-up must be over by the time the state leaves
      // Idle.
      EXPECT_FALSE(fs::exists(install / "leftover.tessivane-old"));
      EXPECT_TRUE(RunUntil([&] { return !server->RequestsTo(protocol::kVersionInfoPath).empty(); }));
    }
  }
}

// Only names that end in the suffix are deleted, at any depth, so "keep.tessivane-old.txt" stays
// although it contains the suffix. Hidden folders, the UpdateStaging folder and linked folders are
// not entered.
TEST_F(UpdaterTest, CleanUpDeletesLeftoversBelowTheInstallButNotInSkippedFolders) {
  for (const char* file : {"a.tessivane-old", "sub/deep/b.tessivane-old", ".hidden/c.tessivane-old",
                           "UpdateStaging/d.tessivane-old", "keep.txt", "sub/keep.tessivane-old.txt"})
    WriteText(install / file, "x");
  const fs::path outside = dataRoot / "outside";
  WriteText(outside / "e.tessivane-old", "x");
  // If the clean-up followed links, it would delete e.tessivane-old in a folder that is not part
  // of the install.
  fs::create_directory_symlink(outside, install / "link");
  // The restart script of an earlier run goes too, although it does not have the suffix.
  WriteText(install / "restart-tessivane.sh", "#!/bin/sh\n");
  ServeVersion(1, 4, 2);
  StartUpdater();
  player->Frame();
  ASSERT_TRUE(RunUntil([&] { return updater->state != UpdaterState::Idle; }));
  const auto left = TreeOf(install);
  for (const char* gone : {"a.tessivane-old", "sub/deep/b.tessivane-old", "restart-tessivane.sh"})
    EXPECT_FALSE(left.count(gone)) << gone;
  for (const char* kept :
       {".hidden/c.tessivane-old", "UpdateStaging/d.tessivane-old", "keep.txt", "sub/keep.tessivane-old.txt"})
    EXPECT_TRUE(left.count(kept)) << kept;
  EXPECT_TRUE(fs::exists(outside / "e.tessivane-old"));
}

// Versions compare by number and not as text: 1.2.10 is newer than 1.2.9, though it sorts before
// it as a string. A stored version that is equal or older is dropped and its file deleted. One
// with two or four parts is ignored, but its file stays.
TEST_F(UpdaterTest, StoredVersionIsUsedOnlyWhenNewerAndOfThreeParts) {
  const struct {
    const char* stored;
    const char* application;
    const char* expected;
    bool fileStays;
  } cases[] = {
      {"1.2.10", "1.2.9", "1.2.10", true},  {"1.2.9", "1.2.9", "1.2.9", false},
      {" 1.3.0\n", "1.2.9", "1.3.0", true}, {"2.0", "1.2.9", "1.2.9", true},
      {"2.0.1.5", "1.2.9", "1.2.9", true},  {"1.0.0", "1.2.9", "1.2.9", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    WriteText(ClientUpdater::StoredVersionFile(), c.stored);
    engine::Application::SetVersion(c.application);
    // The component is made directly and no frame runs, so ReadStoredVersion is tested alone,
    // without the update flow around it. Each row gets a fresh component because the call changes
    // localVersion.
    auto* object = engine::GameObject::Create("Updater");
    auto* u = object->AddComponent<ClientUpdater>();
    u->localVersion = c.application;
    u->ReadStoredVersion();
    EXPECT_EQ(u->localVersion, c.expected);
    EXPECT_EQ(fs::exists(ClientUpdater::StoredVersionFile()), c.fileStays);
  }
}

TEST_F(UpdaterTest, UpToDateShowsItsTextForTheDelayThenLoadsTheNextScene) {
  ServeVersion(1, 4, 2);
  StartUpdater()->upToDateDelay = 1.0f;
  // Attached before the first frame, so that the updater has a label to fill when it reaches its
  // result.
  updater->versionLabel = engine::GameObject::Create("Version")->AddComponent<engine::CanvasRichText>();
  ASSERT_TRUE(RunUntil([&] { return updater->state == UpdaterState::UpToDate; }));
  EXPECT_EQ(Status(), startup::kUpToDateText);
  EXPECT_EQ(updater->versionLabel->text(), std::string(startup::kVersionLabelPrefix) + "1.4.2");
  // Being up to date leads on to the next scene and never to a restart, so no quit may have been
  // requested.
  EXPECT_FALSE(Quit());
  EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "Home"; }));
  // The literal reply: the sandbox's members are the record's.
  const auto info = nlohmann::json::parse(server->Document(sandbox::kUpdateVersion)->dump());
  EXPECT_EQ(info.at("major"), 1);
  EXPECT_TRUE(info.at("minorPackage").contains("sha256"));
}

// Whatever goes wrong in the check, the player sees the same text and still reaches the next
// scene; only the log tells the causes apart. The "not json" row expects "not signed" and not a
// parse error, which pins the order: the signature is checked over the raw bytes before anything
// is parsed.
TEST_F(UpdaterTest, FailedChecksShowTheCannotUpdateTextAndGoOn) {
  const std::string sig = std::string(protocol::kVersionInfoPath) + std::string(protocol::kSignatureSuffix);
  const struct {
    const char* name;
    std::string path;
    // The last row has no reply, so nothing is scripted for it and the served release stays as it
    // is; only the key differs.
    std::optional<sandbox::Reply> reply;
    std::string key;
    const char* logged;
  } cases[] = {
      {"server error", std::string(protocol::kVersionInfoPath), sandbox::Reply::Status(500), "",
       "version check failed"},
      {"not json", std::string(protocol::kVersionInfoPath), sandbox::Reply::Text("[1, 2"), "", "not signed"},
      {"no signature", sig, sandbox::Reply::Status(404), "", "no signature"},
      {"signature of other bytes", sig,
       sandbox::Reply::Text(*engine::Ed25519::Sign(sandbox::TestReleaseSeed(), "other")), "", "not signed"},
      {"signature text garbage", sig, sandbox::Reply::Text("zz"), "", "not signed"},
      {"another key", "", std::nullopt, engine::Ed25519::Generate()->publicKeyHex, "not signed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    ServeVersion(1, 5, 3);
    server->ClearScripts();
    if (c.reply) server->Script("GET", c.path, sandbox::ScriptedReply::Respond(*c.reply));
    // Just one row brings a key of its own. The others keep the key that belongs to the served
    // signature, so that the scripted reply is the only thing wrong.
    tessivane::core::ApiConfig::Instance()->releaseKey = c.key.empty() ? sandbox::TestReleasePublicKey() : c.key;
    engine::SceneManager::RegisterScene("Start", [] {});
    engine::SceneManager::LoadScene("Start");
    player->Frame();
    StartUpdater();
    ASSERT_TRUE(RunUntil([&] { return updater->state == UpdaterState::Failed; }));
    // The text gets its own wait, so the test does not require it to change in the same frame as
    // the state.
    EXPECT_TRUE(RunUntil([&] { return Status() == startup::kCannotUpdateText; }));
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_TRUE(updater->downloads.empty());
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "Home"; }));
    // No package may be asked for on the word of version information that failed its check.
    EXPECT_TRUE(server->RequestsTo(protocol::kPackageBasePath).empty());
  }
}

TEST_F(UpdaterTest, RefusesAServerThatIsNeitherHttpsNorLoopback) {
  tessivane::core::ApiConfig::Instance()->baseUrl = "http://updates.example.invalid";
  // The fixture key would be refused for a host beyond loopback anyway. With a generated key, the
  // rule about https is what ends the check.
  tessivane::core::ApiConfig::Instance()->releaseKey = engine::Ed25519::Generate()->publicKeyHex;
  StartUpdater();
  ASSERT_TRUE(RunUntil([&] { return updater->state == UpdaterState::Failed; }));
  EXPECT_TRUE(log.Contains("the skip query goes only over https"));
  EXPECT_TRUE(log.Contains("only over https"));
}

TEST_F(UpdaterTest, TheFixtureKeyIsTrustedOnlyAgainstALoopbackServer) {
  const std::string fixture = sandbox::TestReleasePublicKey();
  const std::string own = engine::Ed25519::Generate()->publicKeyHex;
  const struct {
    std::string key;
    const char* url;
    bool trusted;
  } cases[] = {
      {fixture, "http://127.0.0.1:8080/update/version.json", true},
      {fixture, "http://localhost:1/update/version.json", true},
      {fixture, "https://[::1]/update/version.json", true},
      {fixture, "https://updates.example.com/update/version.json", false},
      {fixture, "https://127.0.0.1.example.com/update/version.json", false},
      {fixture, "http://127.0.0.1@updates.example.com/update/version.json", false},
      {"CE867AF1EB63CC378298DAC7350FEF4FD4A1463D39DEEBB881A174BAF854F194", "https://updates.example.com/v", false},
      {own, "https://updates.example.com/update/version.json", true},
      {"", "http://127.0.0.1:8080/update/version.json", false},
  };
  // The client refuses the fixture key by comparing with its own constant. If the sandbox's key
  // changed without that constant, the refusals below would no longer be about the key the tests
  // sign with.
  EXPECT_EQ(fixture, startup::kFixtureReleaseKey);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " " + c.url);
    tessivane::core::ApiConfig::Instance()->releaseKey = c.key;
    EXPECT_EQ(static_cast<bool>(ClientUpdater::TrustedReleaseKey(c.url)), c.trusted);
  }
  // The shipped configuration trusts no key.
  const auto shipped = nlohmann::json::parse(
      ReadText(fs::path(content::ResourcesFolder()) / "Config/ApiConfig.json"));
  EXPECT_EQ(shipped.at("fields").at("releaseKey"), "");
}

// With no key to check a signature against, the updater stops before it asks for the version
// information, says so and goes on to the next scene.
TEST_F(UpdaterTest, WithoutAReleaseKeyUpdatesAreOffAndSignInFollows) {
  tessivane::core::ApiConfig::Instance()->releaseKey = "";
  ServeVersion(1, 5, 3);
  StartUpdater();
  ASSERT_TRUE(RunUntil([&] { return Status() == startup::kUpdatesOffText; }));
  EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "Home"; }));
  EXPECT_TRUE(server->RequestsTo(protocol::kVersionInfoPath).empty());
  // Exactly one line, so the message is not repeated from frame to frame.
  EXPECT_EQ(LogCount("updates are off"), 1u);
}

TEST_F(UpdaterTest, AnInstallFolderThatIsTheRootOrHoldsNoDataFolderIsRefused) {
  // The install folder is the parent of the data path: "/tessivane_Data" would make it the file
  // system's root, "/" has nothing above it, and "missing_Data" does not exist below the install.
  const struct { fs::path dataPath; } cases[] = {{"/tessivane_Data"}, {"/"}, {install / "missing_Data"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataPath.string());
    engine::Application::SetDataPath(c.dataPath);
    EXPECT_FALSE(ClientUpdater::CheckedInstallFolder());
  }
  engine::Application::SetDataPath(install / "tessivane_Data");
  EXPECT_EQ(*ClientUpdater::CheckedInstallFolder(), install);
  // Without a data folder, the folder of this executable holds the client.
  const fs::path own = *engine::Process::CurrentExecutablePath();
  // The missing data folder is accepted here, unlike the "missing_Data" row above, because its
  // parent is the very folder the running executable is in.
  engine::Application::SetDataPath(own.parent_path() / "no_such_Data");
  EXPECT_EQ(*ClientUpdater::CheckedInstallFolder(), own.parent_path());
  // A bad data path: no clean-up anywhere, and sign-in follows.
  WriteText(dataRoot / "elsewhere.tessivane-old", "x");
  // The file written above lies in dataRoot, two levels over this data path. A clean-up that fell
  // back to some parent folder would delete it.
  engine::Application::SetDataPath(dataRoot / "nothing" / "tessivane_Data");
  StartUpdater();
  EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "Home"; }));
  EXPECT_TRUE(fs::exists(dataRoot / "elsewhere.tessivane-old"));
  EXPECT_TRUE(log.Contains("updates are off"));
}

// The plan never goes below the client's newest version nor below what was accepted before.
TEST_F(UpdaterTest, OlderServerVersionsArePlannedNeverAndEachStartReachesSignIn) {
  // The server offers 1.5.3 throughout. The first two rows put the client ahead of it, at 1.5.9 by
  // its application version and at 1.6.0 by its stored one. In the third the client is at 1.4.2,
  // so 1.5.3 would be an update, but 1.6.0 was accepted before and the offer is refused.
  ASSERT_TRUE(sandbox::ServeUpdateRelease(*server, sandbox::UpdateFixturesFolder() / "release-1.5.3"));
  InstallTree("1.4.2");
  const auto before = TreeOf(install);
  const struct {
    const char* name;
    const char* application;
    const char* stored;    // "" for none
    const char* accepted;  // "" for none
    const char* logged;
  } cases[] = {
      {"server behind the application", "1.5.9", "", "", "is older than this client's 1.5.9"},
      {"server behind the stored version", "1.4.2", "1.6.0", "", "is older than this client's 1.6.0"},
      {"older than a release accepted before", "1.4.2", "", "1.6.0", "refused as a replay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Application::SetVersion(c.application);
    // Both files outlive a start, so they are removed to leave each row with only the versions it
    // names.
    fs::remove(ClientUpdater::StoredVersionFile());
    fs::remove(ClientUpdater::AcceptedVersionFile());
    if (*c.stored) WriteText(ClientUpdater::StoredVersionFile(), std::string(c.stored) + "\n");
    if (*c.accepted) WriteText(ClientUpdater::AcceptedVersionFile(), std::string(c.accepted) + "\n");
    // Repeated on the same files, because a refusal must not leave anything behind that makes a
    // later start decide differently.
    for (int start = 0; start < 3; ++start) {
      SCOPED_TRACE(start);
      log.Clear();
      Restart();
      StartUpdater();
      ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Home"; }));
      // The log is cleared for each start, so this counts one refusal per start.
      EXPECT_EQ(LogCount(c.logged), 1u);
      EXPECT_TRUE(started.empty());
      EXPECT_TRUE(server->RequestsTo(protocol::kPackageBasePath).empty());
      EXPECT_FALSE(fs::exists(ClientUpdater::StagingFolder()));
      EXPECT_EQ(TreeOf(install), before);
      if (*c.stored) {
        // A refusal must not rewrite the stored version, neither down to the server's 1.5.3 nor
        // away.
        EXPECT_EQ(ReadText(ClientUpdater::StoredVersionFile()), std::string(c.stored) + "\n");
      }
    }
  }
}

TEST_F(UpdaterTest, AnAcceptedVersionIsKeptAndANewerOneIsStillPlanned) {
  ASSERT_TRUE(sandbox::ServeUpdateRelease(*server, sandbox::UpdateFixturesFolder() / "release-1.5.3"));
  InstallTree("1.4.2");
  // 1.5.0 lies between the installed 1.4.2 and the offered 1.5.3, so the accepted version is a
  // lower bound that the offer passes.
  WriteText(ClientUpdater::AcceptedVersionFile(), "1.5.0\n");
  StartUpdater();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(updater->state, UpdaterState::Staged);
  // The bound has already risen while the release is only staged, before anything is installed.
  EXPECT_EQ(ReadText(ClientUpdater::AcceptedVersionFile()), "1.5.3\n");
}

TEST_F(UpdaterTest, ANewMajorVersionWithoutAFullPackageIsShownAsAFailure) {
  InstallTree("1.4.2");
  // The version is served without any package record, so there is no way from 1.4.2 to 2.0.0.
  ServeVersion(2, 0, 0);
  StartUpdater();
  ASSERT_TRUE(RunUntil([&] { return updater->state == UpdaterState::Failed; }));
  EXPECT_TRUE(RunUntil([&] { return Status() == startup::kNoFullPackageText; }));
  EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "Home"; }));
  EXPECT_TRUE(log.Contains("no full package"));
  // A missing package must not end in the same message as having nothing to update.
  EXPECT_FALSE(log.Contains(std::string(startup::kUpToDateText)));
}

// 1.4.2 to 1.5.3: the minor package patches the installed files, the patch package patches what
// the minor one staged; the install waits for the restart, and a second restart follows it.
TEST_F(UpdaterTest, UpdatesThroughChainedPackagesAndBothPhases) {
  ASSERT_TRUE(sandbox::ServeUpdateRelease(*server, sandbox::UpdateFixturesFolder() / "release-1.5.3"));
  InstallTree("1.4.2");
  const auto before = TreeOf(install);

  StartUpdater();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(updater->state, UpdaterState::Staged);
  EXPECT_EQ(Status(), startup::kStagedText);
  ASSERT_EQ(started.size(), 1u);
  // The server argument is handed on, so that the restarted client talks to the same server.
  EXPECT_EQ(started[0].arguments, (std::vector<std::string>{"--server", server->BaseUrl()}));
  EXPECT_TRUE(fs::exists(ClientUpdater::MarkerFile()));
  EXPECT_EQ(TreeOf(install), before);  // nothing installed, nothing deleted yet
  // The staged file already equals the one of 1.5.3, which shows that the second package was
  // applied to the result of the first and not to the installed file.
  EXPECT_EQ(TreeOf(ClientUpdater::StagedFilesFolder()).at("tessivane_Data/game.dat"),
            TreeOf(Trees() / "1.5.3").at("tessivane_Data/game.dat"));
  // Deletions are only written down in this phase, one path relative to the install per line; the
  // next start carries them out.
  EXPECT_EQ(ReadText(ClientUpdater::StagedDeletesFile()), "tessivane_Data/old-level.dat\n");
  // The downloaded packages are gone once they have been applied.
  EXPECT_TRUE(TreeOf(engine::Application::temporaryCachePath()).empty());
  // The literal version information and what was asked of the server.
  const auto info = nlohmann::json::parse(ReadText(sandbox::UpdateFixturesFolder() / "release-1.5.3/version.json"));
  EXPECT_EQ(info.at("patchPackage").at("path"), "patch-1.5.3.zip");
  EXPECT_EQ(server->RequestsTo(std::string(protocol::kPackageBasePath) + "minor-1.5.zip").size(), 1u);

  // The second start finds the marker, moves the staged files into the install, stores the version
  // and restarts once more, hence two entries in started.
  Restart();
  StartUpdater();
  ASSERT_TRUE(RunToEnd());
  ASSERT_EQ(started.size(), 2u);
  // Whole trees are compared, so this also fails if old-level.dat was not deleted.
  EXPECT_EQ(TreeOf(install), TreeOf(Trees() / "1.5.3"));
  EXPECT_EQ(ReadText(ClientUpdater::StoredVersionFile()), "1.5.3\n");
  EXPECT_FALSE(fs::exists(ClientUpdater::StagingFolder()));

  // The third start takes 1.5.3 as its local version, finds the same version on the server and has
  // nothing left to do.
  Restart();
  StartUpdater();
  ASSERT_TRUE(RunUntil([&] { return updater->state == UpdaterState::UpToDate; }));
  EXPECT_EQ(updater->localVersion, "1.5.3");
}

// With several packages the texts carry a count, "Update 1 of 2: "; with a single one they do not.
// The entries of seen are prefixes, so whatever follows them in a text, such as progress, is left
// open.
TEST_F(UpdaterTest, StatusTextsFollowThePlanAndThePackage) {
  const struct {
    const char* release;
    std::vector<std::string> seen;
  } cases[] = {
      {"release-1.5.3",
       {"2 updates to install", "Update 1 of 2: Downloading ", "Installing update 1 of 2.",
        "Update 2 of 2: Downloading ", "Installing update 2 of 2.", std::string(startup::kStagedText)}},
      {"release-2.0.0",
       {"full package to install", "Downloading ", "Installing.", std::string(startup::kStagedText)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.release);
    ASSERT_TRUE(sandbox::ServeUpdateRelease(*server, sandbox::UpdateFixturesFolder() / c.release));
    Restart();
    fs::remove_all(install);
    // Each row ends staged but not installed. If the staging folder stayed, the next start would
    // finish that install and never plan the release of its own row.
    fs::remove_all(ClientUpdater::StagingFolder());
    InstallTree("1.4.2");
    StartUpdater();
    std::vector<std::string> statuses;
    // The wait's condition also does the sampling: it notes the status whenever it differs from
    // the last one noted, until the restart asks the application to quit.
    ASSERT_TRUE(RunUntil([&] {
      if (updater && (statuses.empty() || statuses.back() != Status())) statuses.push_back(Status());
      return Quit();
    }));
    std::size_t next = 0;
    // One pass looks for the expected prefixes in order and skips texts in between. For
    // release-1.5.3, next moves from 0 to 1 at "2 updates to install", then stays until a text
    // starts with "Update 1 of 2: Downloading ", and must end at 6.
    for (const std::string& status : statuses)
      if (next < c.seen.size() && status.rfind(c.seen[next], 0) == 0) ++next;
    EXPECT_EQ(next, c.seen.size()) << testing::PrintToString(statuses);
  }
}

// The package's file work runs off the frame: while the extraction is held, frames go on, the dots
// advance, and the chain goes on once it is let go.
TEST_F(UpdaterTest, TheStatusDotsAdvanceWhileThePackageIsExtracted) {
  ASSERT_TRUE(sandbox::ServeUpdateRelease(*server, sandbox::UpdateFixturesFolder() / "release-2.0.0"));
  InstallTree("1.4.2");
  // Shared between the test and the hook, which runs off the frame's thread. That is why entered
  // is atomic, and why both sides hold the gate by shared_ptr: it must outlive whichever finishes
  // first.
  struct Gate {
    std::latch latch{1};
    std::atomic<bool> entered{false};
  };
  auto gate = std::make_shared<Gate>();
  // Opens the gate on every way out. A failed ASSERT returns from the test early, and without this
  // the package work would wait on the latch forever.
  struct Opener {
    std::shared_ptr<Gate> gate;
    bool open = false;
    void Open() {
      // Open runs twice on the normal path, once by hand and once from the destructor. A latch
      // must not be counted down below zero, so the exchange lets only the first call through.
      if (!std::exchange(open, true)) gate->latch.count_down();
    }
    ~Opener() { Open(); }
  } opener{gate};
  ClientUpdater::packageWorkHook = [gate] {
    gate->entered = true;
    gate->latch.wait();
  };
  StartUpdater();
  // From here on the package work is known to be held, so the frames below run entirely while it
  // waits.
  ASSERT_TRUE(RunUntil([&] { return gate->entered.load(); }));

  std::vector<std::string> statuses{Status()};
  for (int frame = 0; frame < 90; ++frame) {  // 1.5 s of the player's clock
    player->Frame();
    if (statuses.back() != Status()) statuses.push_back(Status());
  }
  EXPECT_EQ(updater->state, UpdaterState::Applying);
  // The hook is called before the extraction writes anything, so an empty folder confirms that the
  // work is really being held.
  EXPECT_TRUE(TreeOf(ClientUpdater::StagedFilesFolder()).empty());
  // Four texts make three changes, enough for the dots to go once through their cycle, including
  // the step back from three to one.
  ASSERT_GE(statuses.size(), 4u) << testing::PrintToString(statuses);
  // Counts the dots at the end: for "ab.." the size is 4 and the last other character is at 1,
  // which gives 4 - 1 - 1 = 2.
  const auto dots = [](const std::string& text) { return text.size() - text.find_last_not_of('.') - 1; };
  for (std::size_t i = 0; i < statuses.size(); ++i) {
    EXPECT_EQ(statuses[i].rfind(std::string(startup::kApplyingText), 0), 0u) << statuses[i];
    if (i > 0) {
      // The next count is the last one modulo 3, plus 1: 1 gives 2, 2 gives 3 and 3 gives 1 again.
      // A skipped or repeated step breaks the equation.
      EXPECT_EQ(dots(statuses[i]), dots(statuses[i - 1]) % 3 + 1) << testing::PrintToString(statuses);
    }
  }

  opener.Open();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(updater->state, UpdaterState::Staged);
  EXPECT_FALSE(TreeOf(ClientUpdater::StagedFilesFolder()).empty());
}

TEST_F(UpdaterTest, AFullPackageUpdatesToANewMajorVersion) {
  ASSERT_TRUE(sandbox::ServeUpdateRelease(*server, sandbox::UpdateFixturesFolder() / "release-2.0.0"));
  InstallTree("1.4.2");
  StartUpdater();
  ASSERT_TRUE(RunToEnd());
  // A new major version comes as one full package, not as a chain of minor and patch packages.
  ASSERT_EQ(updater->downloads.size(), 1u);
  EXPECT_EQ(updater->downloads[0].kind, startup::kFullKind);
  Restart();
  StartUpdater();
  ASSERT_TRUE(RunToEnd());
  auto expected = TreeOf(Trees() / "2.0.0");
  // The release tree contains this file, but the updater leaves it out of the install, so it is
  // taken from the expectation and its absence is checked below.
  expected.erase(std::string(protocol::kExcludedFileName));
  auto installed = TreeOf(install);
  // A file that was not installed makes operator[] insert an empty entry, which then differs from
  // the expected one and fails with its path.
  for (const auto& [path, file] : expected) EXPECT_EQ(installed[path], file) << path;
  EXPECT_FALSE(installed.count(std::string(protocol::kExcludedFileName)));
  EXPECT_EQ(ReadText(ClientUpdater::StoredVersionFile()), "2.0.0\n");
}

// Every package is announced with its true hash, apart from the last one, so it passes the
// download and has to be stopped while it is applied. The last one has a wrong hash and fails as a
// download. After each of them the install is unchanged and the work folders are empty.
TEST_F(UpdaterTest, HostilePackagesFailTheUpdateAndChangeNothingOutsideTheWorkFolders) {
  InstallTree("1.4.2");
  const auto before = TreeOf(install);
  // Low enough for the bomb below to pass it, high enough for every other package.
  ClientUpdater::packageLimits.maxTotalBytes = 16u << 20;
  const std::string manifestName(protocol::kManifestFileName);
  // Wraps the entries in the form the updater reads, {"entries": [...]}, under the manifest's file
  // name.
  auto manifest = [&](const nlohmann::json& entries) {
    return ZipEntry{manifestName, nlohmann::json{{"entries", entries}}.dump()};
  };
  // 64 MiB of zeros, four times the limit of 16 MiB set above, which compress to a small package.
  // Only the unpacked size gives it away.
  const std::string bomb(64u << 20, '\0');
  const struct {
    const char* name;
    std::string zip;
    std::string_view status;
    bool wrongHash = false;
  } cases[] = {
      {"traversal entry", MakeZip({{"../escaped.txt", "x"}}), startup::kApplyFailedText},
      {"absolute entry", MakeZip({{"/tmp/escaped-abs.txt", "x"}}), startup::kApplyFailedText},
      {"symlink entry", MakeZip({{"link", "/etc/passwd", 0120777}}), startup::kApplyFailedText},
      // libzip writes no duplicate names: the second name is patched in its bytes.
      {"duplicate entries",
       [] {
         std::string zip = MakeZip({{"a.txt", "1"}, {"b.txt", "2"}});
         // A zip holds each name twice, in the entry's own header and in the central directory.
         // Every "b.txt" is changed to "a.txt" so that the two places agree and the archive has
         // two entries of the same name.
         for (auto at = zip.find("b.txt"); at != std::string::npos; at = zip.find("b.txt", at + 1)) zip[at] = 'a';
         return zip;
       }(),
       startup::kApplyFailedText},
      {"backslash entry", MakeZip({{"..\\escaped.txt", "x"}}), startup::kApplyFailedText},
      {"manifest deletes outside", MakeZip({manifest({{{"path", "../outside.txt"}, {"op", "delete"}}})}),
       startup::kApplyFailedText},
      {"manifest copies outside", MakeZip({manifest({{{"path", "../outside.txt"}, {"op", "copy"}}}), {"x", "y"}}),
       startup::kApplyFailedText},
      {"manifest patches a missing file",
       MakeZip({manifest({{{"path", "nothing.dat"}, {"op", "patch"}}}), {"nothing.dat.bsdiff", "x"}}),
       startup::kApplyFailedText},
      {"manifest unreadable", MakeZip({{manifestName, "{\"entries\": [}"}}), startup::kApplyFailedText},
      {"bad delta",
       MakeZip({manifest({{{"path", "readme.txt"}, {"op", "patch"}}}), {"readme.txt.bsdiff", "BSDIFF40garbage"}}),
       startup::kApplyFailedText},
      {"wrong patched hash",
       MakeZip({manifest({{{"path", "readme.txt"}, {"op", "patch"}, {"sha256", std::string(64, 'a')}}}),
                {"readme.txt.bsdiff",
                 [&] {
                   // A valid delta that rewrites readme.txt.
                   const std::string text = ReadText(install / "readme.txt");
                   // The delta is made by the real tool from the installed readme.txt, so it
                   // applies without error. Only the expected hash of 64 times 'a' is left to
                   // reject the result.
                   testing_support::TemporaryFolder folder;
                   WriteText(folder / "new", text + "more\n");
                   testing_support::RunTool({"bsdiff", (install / "readme.txt").string(), (folder / "new").string(),
                                             (folder / "d").string()});
                   return ReadText(folder / "d");
                 }()}}),
       startup::kApplyFailedText},
      {"bomb", MakeZip({{"big.bin", bomb}}), startup::kApplyFailedText},
      {"package hash mismatch", MakeZip({{"a.txt", "1"}}), startup::kDownloadFailedText, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row's index makes the name unique, so no row can be given the package of another.
    const std::string name = std::string("hostile-") + std::to_string(&c - cases) + ".zip";
    server->ServeBytes(std::string(protocol::kPackageBasePath) + name, c.zip, "application/zip");
    nlohmann::json record = PackageRecord(name, c.zip);
    if (c.wrongHash) record["sha256"] = std::string(64, 'b');
    // 1.4.3 is one patch above the installed 1.4.2, which makes the updater plan exactly this
    // patch package.
    ServeVersion(1, 4, 3, {{"patchPackage", record}});
    engine::SceneManager::RegisterScene("Start", [] {});
    engine::SceneManager::LoadScene("Start");
    player->Frame();
    StartUpdater();
    ASSERT_TRUE(RunUntil([&] { return updater->state == UpdaterState::Failed || !updater; }));
    EXPECT_TRUE(RunUntil([&] { return Status() == c.status; }));
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "Home"; }));
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(TreeOf(install), before);
    EXPECT_FALSE(fs::exists(ClientUpdater::StagingFolder()));
    EXPECT_TRUE(TreeOf(engine::Application::temporaryCachePath()).empty());
    // An entry or a manifest path starting with "../" would land beside the install if it were
    // joined to it unchecked.
    EXPECT_FALSE(fs::exists(install.parent_path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists(install.parent_path() / "outside.txt"));
    EXPECT_FALSE(fs::exists("/tmp/escaped-abs.txt"));
  }
  // The limits belong to the class and not to one updater, so the lowered value would carry over
  // into the tests that follow.
  ClientUpdater::packageLimits = {};
}

TEST_F(UpdaterTest, ADownloadCutOffHalfWayFailsAndKeepsNoPartialFile) {
  ASSERT_TRUE(sandbox::ServeUpdateRelease(*server, sandbox::UpdateFixturesFolder() / "release-1.5.3"));
  InstallTree("1.4.2");
  const auto before = TreeOf(install);
  // Cuts off the first package of the chain. The update has to end there, with neither the partial
  // file nor a staging folder kept.
  server->Script("GET", std::string(protocol::kPackageBasePath) + "minor-1.5.zip",
                 sandbox::ScriptedReply::TruncateBody());
  StartUpdater();
  ASSERT_TRUE(RunUntil([&] { return updater->state == UpdaterState::Failed; }));
  EXPECT_TRUE(RunUntil([&] { return Status() == startup::kDownloadFailedText; }));
  EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "Home"; }));
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(TreeOf(install), before);
  EXPECT_FALSE(fs::exists(ClientUpdater::StagingFolder()));
  EXPECT_TRUE(TreeOf(engine::Application::temporaryCachePath()).empty());
}

// The staging folder is built by hand, as a finished first phase would leave it. The marker is
// what makes the start install it at once instead of asking the server for a version.
TEST_F(UpdaterTest, APendingInstallIsFinishedWithoutAVersionCheck) {
  fs::create_directories(ClientUpdater::StagedFilesFolder() / "sub");
  WriteText(ClientUpdater::StagedFilesFolder() / "sub/new.txt", "new");
  WriteText(ClientUpdater::StagedFilesFolder() / "readme.txt", "replaced");
  // The blanks around the version are deliberate: it has to be stored as "1.4.7\n".
  WriteText(ClientUpdater::StagedVersionFile(), " 1.4.7\n");
  // Three kinds of line: a file that is deleted, a path that leads out of the install and is
  // passed over, and a folder, which stays. The second and third do not stop the install.
  WriteText(ClientUpdater::StagedDeletesFile(), "gone.txt\n../../outside.txt\nsub\n");
  WriteText(ClientUpdater::MarkerFile(), "x");
  WriteText(install / "readme.txt", "old");
  WriteText(install / "gone.txt", "old");
  WriteText(dataRoot / "outside.txt", "keep");
  StartUpdater();
  ASSERT_TRUE(RunToEnd());
  EXPECT_TRUE(server->RequestsTo(protocol::kVersionInfoPath).empty());
  EXPECT_EQ(ReadText(install / "readme.txt"), "replaced");
  EXPECT_EQ(ReadText(install / "sub/new.txt"), "new");
  EXPECT_FALSE(fs::exists(install / "gone.txt"));
  EXPECT_TRUE(fs::exists(dataRoot / "outside.txt"));
  EXPECT_TRUE(fs::exists(install / "sub"));
  EXPECT_EQ(ReadText(ClientUpdater::StoredVersionFile()), "1.4.7\n");
  EXPECT_FALSE(fs::exists(ClientUpdater::StagingFolder()));
  EXPECT_EQ(started.size(), 1u);
}

// Targets are checked before the first change. The staged a.txt could be installed without
// trouble, yet it must stay "old a" because another target in the same install is bad.
TEST_F(UpdaterTest, AnInstallWithABadTargetChangesNothingAndKeepsTheStaging) {
  const struct {
    const char* name;
    // Puts the obstacle in place. It runs after the folders have been rebuilt, since the reset
    // would remove it again.
    std::function<void()> prepare;
  } cases[] = {
      {"a folder where a file goes", [&] { WriteText(install / "busy/inside.txt", "kept"); }},
      {"a linked folder on the way",
       [&] {
         WriteText(dataRoot / "outside/inside.txt", "kept");
         fs::create_directory_symlink(dataRoot / "outside", install / "sub");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the install deletes the link itself and not what it points to, so the folder
    // outside is removed separately.
    fs::remove_all(install);
    fs::remove_all(dataRoot / "outside");
    fs::remove_all(ClientUpdater::StagingFolder());
    fs::create_directories(install / "tessivane_Data");
    WriteText(install / "a.txt", "old a");
    WriteText(ClientUpdater::StagedFilesFolder() / "a.txt", "new a");
    // Both rows stage the same files. "busy" and "sub/new.txt" are ordinary targets until prepare
    // puts a folder or a link in the way of one of them.
    WriteText(ClientUpdater::StagedFilesFolder() / "busy", "a file where the install has a folder");
    WriteText(ClientUpdater::StagedFilesFolder() / "sub/new.txt", "through a link");
    WriteText(ClientUpdater::StagedVersionFile(), "1.4.7\n");
    WriteText(ClientUpdater::MarkerFile(), "x");
    c.prepare();
    // Taken after prepare, so the obstacle is part of the state that must survive.
    const auto before = TreeOf(install);
    const auto outside = TreeOf(dataRoot / "outside");
    Restart();
    StartUpdater();
    ASSERT_TRUE(RunUntil([&] { return Status().rfind(startup::kFinishFailedPrefix, 0) == 0; }));
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "Home"; }));
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(TreeOf(install), before);
    EXPECT_EQ(TreeOf(dataRoot / "outside"), outside);
    // The marker and the staging stay, so a later start can try the install again.
    EXPECT_TRUE(fs::exists(ClientUpdater::MarkerFile()));
    EXPECT_FALSE(fs::exists(ClientUpdater::StoredVersionFile()));
    EXPECT_FALSE(fs::exists(ClientUpdater::JournalFolder()));
  }
}

// Stages 1.4.2 -> 1.5.3 once and keeps a copy of the staging folder to complete again and again.
class InstallCompletionTest : public UpdaterTest {
 protected:
  // Runs the real first phase once, so the tests complete what the updater itself staged and not a
  // hand-made folder.
  void SetUp() override {
    UpdaterTest::SetUp();
    ASSERT_TRUE(sandbox::ServeUpdateRelease(*server, sandbox::UpdateFixturesFolder() / "release-1.5.3"));
    InstallTree("1.4.2");
    // Gives the version file a content from before the install, so a test can tell whether it was
    // put back along with the files.
    WriteText(ClientUpdater::StoredVersionFile(), "1.4.2\n");
    StartUpdater();
    ASSERT_TRUE(RunToEnd());
    ASSERT_EQ(updater->state, UpdaterState::Staged);
    // Kept outside the staging folder, which a completed install removes.
    staged = dataRoot / "staged-template";
    fs::copy(ClientUpdater::StagingFolder(), staged, fs::copy_options::recursive);
  }
  // Restores everything an install touches: the installed tree, the staging with its marker, the
  // journal, the stored version and the list of started programs. Old folders go first, because
  // the copy does not overwrite files that exist.
  void Reset() {
    fs::remove_all(install);
    fs::remove_all(ClientUpdater::StagingFolder());
    fs::remove_all(ClientUpdater::JournalFolder());
    InstallTree("1.4.2");
    fs::copy(staged, ClientUpdater::StagingFolder(), fs::copy_options::recursive);
    WriteText(ClientUpdater::StoredVersionFile(), "1.4.2\n");
    started.clear();
  }
  // One start of the client on what is there; false when it did not reach its end.
  void StartOnce() {
    Restart();
    StartUpdater();
    // A finished install ends in a quit for the restart, a failed one in the next scene; either
    // ends the wait.
    RunUntil([&] { return Quit() || ActiveScene() == "Home"; });
  }
  fs::path staged;
};

// A first run without failures counts the steps, then the install is repeated with a failure at
// each of them in turn. A failure before the commit must bring 1.4.2 back whole, one after it must
// leave 1.5.3 whole, and the next start must end at 1.5.3 either way.
TEST_F(InstallCompletionTest, AFailureAtAnyStepPutsEveryFileBackAndTheNextStartFinishes) {
  int steps = 0;
  Reset();
  // The hook is given the number of the step, so the last number it stores is the total.
  ClientUpdater::installStepHook = [&](int step) -> engine::Result<void> {
    steps = step;
    return {};
  };
  StartOnce();
  ASSERT_EQ(TreeOf(install), TreeOf(Trees() / "1.5.3"));
  // Guards the loop below: if the hook were called rarely or not at all, the loop would pass after
  // checking little or nothing.
  ASSERT_GT(steps, 8);
  for (int failAt = 1; failAt <= steps; ++failAt) {
    SCOPED_TRACE(failAt);
    Reset();
    ClientUpdater::installStepHook = [&](int step) -> engine::Result<void> {
      if (step == failAt) return engine::Fail("refused by the test");
      return {};
    };
    StartOnce();
    // The marker is the commit point: while it exists the install is still pending. The stored
    // version has to be on the same side as the files.
    const bool committed = !fs::exists(ClientUpdater::MarkerFile());
    EXPECT_EQ(TreeOf(install), TreeOf(Trees() / (committed ? "1.5.3" : "1.4.2")));
    EXPECT_EQ(ReadText(ClientUpdater::StoredVersionFile()), committed ? "1.5.3\n" : "1.4.2\n");
    EXPECT_FALSE(fs::exists(ClientUpdater::JournalFolder()));
    // The second start runs without failures and finishes what the first left pending.
    ClientUpdater::installStepHook = {};
    StartOnce();
    EXPECT_EQ(TreeOf(install), TreeOf(Trees() / "1.5.3"));
    EXPECT_EQ(ReadText(ClientUpdater::StoredVersionFile()), "1.5.3\n");
  }
}

// Thrown where a failure would be returned, so the install is broken off without putting files
// back, as when the process ends. That work then falls to the next start.
struct SimulatedKill {};

TEST_F(InstallCompletionTest, AKillAfterAnyStepLeavesTheOldOrTheNewReleaseAtTheNextStart) {
  int steps = 0;
  Reset();
  ClientUpdater::installStepHook = [&](int step) -> engine::Result<void> {
    steps = step;
    return {};
  };
  StartOnce();
  ASSERT_GT(steps, 8);
  for (int killAt = 1; killAt <= steps; ++killAt) {
    SCOPED_TRACE(killAt);
    Reset();
    ClientUpdater::installStepHook = [&](int step) -> engine::Result<void> {
      if (step == killAt) throw SimulatedKill{};
      return {};
    };
    StartOnce();
    // A start that was cut off must not launch a new client.
    EXPECT_TRUE(started.empty());
    ClientUpdater::installStepHook = {};
    // What the next start finds once it has recovered: one release or the other, never a mix.
    Restart();
    // Disabled before a frame runs, so the updater does not go on to install by itself. Recovery
    // is called alone, which lets the test see its result before the install is taken up again.
    StartUpdater()->SetEnabled(false);
    updater->RecoverInterruptedInstall();
    const auto recovered = TreeOf(install);
    const bool isNew = recovered == TreeOf(Trees() / "1.5.3");
    EXPECT_TRUE(isNew || recovered == TreeOf(Trees() / "1.4.2"));
    // The files and the stored version must belong together: new files with the old version, or
    // the reverse, would count as a mix.
    EXPECT_EQ(ReadText(ClientUpdater::StoredVersionFile()), isNew ? "1.5.3\n" : "1.4.2\n");
    // And the start goes on to the new release, runnable (modes and all).
    StartOnce();
    EXPECT_EQ(TreeOf(install), TreeOf(Trees() / "1.5.3"));
    EXPECT_EQ(ReadText(ClientUpdater::StoredVersionFile()), "1.5.3\n");
    EXPECT_FALSE(fs::exists(ClientUpdater::JournalFolder()));
    EXPECT_FALSE(fs::exists(ClientUpdater::MarkerFile()));
  }
}

// refused is how many launches in a row are turned down. With 0 the executable starts at once,
// with 1 the shell script follows, with 2 the command through env. With 3 nothing is left to try,
// so there are still three attempts, and the quit comes only after a delay.
TEST_F(UpdaterTest, RestartFallsBackToTheScriptThenTheCommandThenQuitsLater) {
  const fs::path executable = install / "tessivane";
  WriteText(executable, "#!/bin/sh\n");
  fs::permissions(executable, fs::perms::owner_all);
  const struct {
    int refused;
    std::size_t attempts;
    bool quitsAtOnce;
  } cases[] = {{0, 1, true}, {1, 2, true}, {2, 3, true}, {3, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    started.clear();
    refuseStarts = c.refused;
    // Never started: only the restart runs, no update check of its own.
    ClientUpdater* restarting = StartUpdater();
    restarting->SetEnabled(false);
    restarting->RestartClient();
    // Checked right after the call with no frame in between, so all the attempts are made within
    // RestartClient itself.
    ASSERT_EQ(started.size(), c.attempts);
    EXPECT_EQ(started[0].program, executable);
    EXPECT_EQ(started[0].folder, install);
    if (c.attempts >= 2) {
      EXPECT_EQ(started[1].program, fs::path(startup::kRestartShell));
      // The script is given the executable's name, while the command further down gets its full
      // path.
      EXPECT_EQ(started[1].arguments[1], "tessivane");
      EXPECT_EQ(ReadText(install / startup::kRestartScriptName), startup::kRestartScript);
    }
    if (c.attempts == 3) {
      EXPECT_EQ(started[2].program, fs::path("/usr/bin/env"));
      EXPECT_EQ(started[2].arguments.at(3), executable.string());
    }
    EXPECT_EQ(Quit(), c.quitsAtOnce);
    if (!c.quitsAtOnce) {
      EXPECT_EQ(Status(), startup::kRestartFailedText);
      // The two runs enclose a delay of about three seconds: no quit yet after 2.9, but one by
      // 3.1. The message stays readable for that long.
      player->RunSeconds(2.9);
      EXPECT_FALSE(Quit());
      player->RunSeconds(0.2);
      EXPECT_TRUE(Quit());
    }
    // The request is kept by the application and not by the updater, so it would make the next row
    // appear to quit at once.
    engine::Application::ClearQuitRequest();
  }
}

TEST_F(UpdaterTest, FindsTheExecutableBesideTheDataFolderElseItsOwn) {
  // The install has no executable yet, so the running program's own path is the answer; once the
  // file exists beside the data folder, it takes precedence.
  EXPECT_EQ(ClientUpdater::ResolveExecutablePath(), *engine::Process::CurrentExecutablePath());
  WriteText(install / "tessivane", "binary");
  EXPECT_EQ(ClientUpdater::ResolveExecutablePath(), install / "tessivane");
}

}  // namespace
}  // namespace updater_test
