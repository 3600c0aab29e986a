// Version arithmetic, the download plan and the progress marker of the updater.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/text/RichText.h"
#include "tessivane/startup/ClientUpdater.h"
#include "tessivane/startup/VersionLabel.h"

namespace {

using engine::LogType;
// Only the majors and the path are filled in; size and hash keep their defaults, since the plan
// tests compare nothing but an entry's kind and file name.
tessivane::startup::FullPackageInfo Full(int from, int to, const char* path) {
  tessivane::startup::FullPackageInfo info;
  info.fromMajor = from;
  info.toMajor = to;
  info.path = path;
  return info;
}

using tessivane::startup::ClientUpdater;
using tessivane::startup::FullPackageInfo;
using tessivane::startup::ParsedVersion;
using tessivane::startup::UpdaterState;
using tessivane::startup::VersionInfo;

// The text is read part by part, and a fault stops the reading with the parts before it kept:
// "1.x.3" gives 1.0.0, as the 3 after the fault is not taken up. A number too large for its field
// counts as a fault too, so "1.2.99999999999" keeps 1.2 and leaves the patch at 0. Fewer than
// three parts give 0.0.0 without an error, and a fourth part is ignored.
TEST(UpdaterVersions, ParseVersionKeepsWhatItReadBeforeAFault) {
  const struct {
    const char* text;
    ParsedVersion expected;
    bool logsError;
  } cases[] = {
      {"1.2.3", {1, 2, 3}, false},         {"1.2", {0, 0, 0}, false},
      {"1.x.3", {1, 0, 0}, true},          {"1.2.3.4", {1, 2, 3}, false},
      {" 1 . +2 .-3 ", {1, 2, -3}, false}, {"", {0, 0, 0}, false},
      {"a.b.c", {0, 0, 0}, true},          {"1.2.99999999999", {1, 2, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A capture for each case, so that the count below holds that case's errors alone.
    engine::LogCapture log;
    EXPECT_EQ(ClientUpdater::ParseVersion(c.text), c.expected);
    EXPECT_EQ(log.Count(LogType::Error), c.logsError ? 1 : 0);
  }
}

// As text "1.2.10" would sort before "1.2.9". The first differing part decides, from the major
// down: 2.0.0 is newer than 1.99.99. Equal versions are not newer.
TEST(UpdaterVersions, NewerComparesNumbersNotText) {
  EXPECT_TRUE(ClientUpdater::IsNewerVersion("1.2.10", "1.2.9"));
  EXPECT_FALSE(ClientUpdater::IsNewerVersion("1.2.9", "1.2.9"));
  EXPECT_FALSE(ClientUpdater::IsNewerVersion("1.2.9", "1.10.0"));
  EXPECT_TRUE(ClientUpdater::IsNewerVersion("2.0.0", "1.99.99"));
  // The leading zero of "05" goes, and "3-beta" is no number, so the patch stays 0.
  EXPECT_EQ(ClientUpdater::VersionText(ClientUpdater::ParseVersion(" 1.05.3-beta\n")), "1.5.0");
}

class UpdaterPlan : public ::testing::Test {
 protected:
  // Builds a fresh updater, sets both versions by hand instead of fetching them, and returns each
  // planned download as its kind and file name. A minor and a patch package are on offer in every
  // call, so their absence from a result comes from the version numbers. Each call overwrites
  // `failed`, so a test must check it before planning again.
  std::vector<std::string> Plan(ParsedVersion local, ParsedVersion server,
                                std::vector<FullPackageInfo> fulls = {}) {
    engine::Player player;
    auto* updater = engine::GameObject::Create("Updater")->AddComponent<ClientUpdater>();
    updater->localMajor = local.major;
    updater->localMinor = local.minor;
    updater->localPatch = local.patch;
    VersionInfo info;
    info.major = server.major;
    info.minor = server.minor;
    info.patch = server.patch;
    info.minorPackage.path = "minor.zip";
    info.patchPackage.path = "patch.zip";
    info.fullPackages = std::move(fulls);
    updater->versionInfo = info;
    // Reads the local version and `versionInfo`, so both must be set by now.
    updater->BuildDownloadList();
    std::vector<std::string> planned;
    for (const auto& entry : updater->downloads)
      planned.push_back(entry.kind + " " + entry.url.substr(entry.url.rfind('/') + 1));
    // An empty plan alone is ambiguous: it means either an up-to-date client or no fitting full
    // package. The state tells them apart.
    failed = updater->state == UpdaterState::Failed;
    EXPECT_EQ(updater->downloadCount, static_cast<int>(updater->downloads.size()));
    return planned;
  }
  bool failed = false;
};

// Each step resets the numbers below it before the next is compared. From 1.4.2 to 1.5.0 the minor
// package leaves the client at 1.5.0, so the old patch 2 asks for nothing more; to 1.5.3 the patch
// package follows. In the last case a server minor below the client's still plans the minor
// package.
TEST_F(UpdaterPlan, PlansFullMinorAndPatchPackagesInOrder) {
  const std::vector<FullPackageInfo> toTwo = {Full(1, 2, "full-1-2.zip")};
  const struct {
    ParsedVersion local, server;
    std::vector<std::string> expected;
  } cases[] = {
      {{1, 4, 2}, {1, 4, 2}, {}},
      {{1, 4, 2}, {1, 5, 0}, {"minor package minor.zip"}},
      {{1, 4, 2}, {1, 5, 3}, {"minor package minor.zip", "patch package patch.zip"}},
      {{1, 4, 2}, {1, 4, 5}, {"patch package patch.zip"}},
      {{1, 4, 0}, {2, 0, 0}, {"full package full-1-2.zip"}},
      // After a full package the client counts as 2.0.0, whatever its old patch number.
      {{1, 4, 2}, {2, 0, 0}, {"full package full-1-2.zip"}},
      {{1, 4, 2}, {2, 1, 1}, {"full package full-1-2.zip", "minor package minor.zip", "patch package patch.zip"}},
      {{1, 6, 0}, {1, 5, 0}, {"minor package minor.zip"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ClientUpdater::VersionText(c.local) + " -> " + ClientUpdater::VersionText(c.server));
    EXPECT_EQ(Plan(c.local, c.server, toTwo), c.expected);
    EXPECT_FALSE(failed);
  }
}

// An exact match wins wherever it stands in the list: from 1 to 3, b.zip (1 to 3) is taken over
// the earlier a.zip (1 to 2). Without one, a package that starts at the client's major will do.
// One that starts at another major is not used, and the plan fails with nothing to download.
TEST_F(UpdaterPlan, ChoosesTheFullPackageByBothMajorsThenByTheOldOne) {
  EXPECT_EQ(Plan({1, 0, 0}, {3, 0, 0}, {Full(1, 2, "a.zip"), Full(1, 3, "b.zip")}),
            std::vector<std::string>{"full package b.zip"});
  EXPECT_EQ(Plan({1, 0, 0}, {3, 0, 0}, {Full(1, 2, "a.zip")}), std::vector<std::string>{"full package a.zip"});
  EXPECT_TRUE(Plan({1, 0, 0}, {3, 0, 0}, {Full(2, 3, "c.zip")}).empty());
  EXPECT_TRUE(failed);
  EXPECT_TRUE(Plan({1, 0, 0}, {3, 0, 0}).empty());
  EXPECT_TRUE(failed);
}

TEST(UpdaterProgress, MovesTheMarkerAlongItsParentsVerticalAxisOnly) {
  engine::Player player;
  auto* updater = engine::GameObject::Create("Updater")->AddComponent<ClientUpdater>();
  updater->SetProgress(0.5f);  // no marker: nothing happens
  auto* marker = engine::GameObject::Create("Marker")->transform();
  // Starts off every axis, so the checks below show that x and z are set to 0 and not merely left
  // alone.
  marker->SetLocalPosition({3, 3, 3});
  updater->progressMarker = marker;
  // The value is clamped to 0..1 and scaled by 4.45: -0.5 gives 0, 2 gives 4.45 and 0.5 gives
  // 2.225.
  for (auto [value, y] : {std::pair{-0.5f, 0.0f}, {2.0f, 4.45f}, {0.5f, 2.225f}}) {
    updater->SetProgress(value);
    EXPECT_FLOAT_EQ(marker->localPosition().x, 0);
    EXPECT_FLOAT_EQ(marker->localPosition().y, y);
    EXPECT_FLOAT_EQ(marker->localPosition().z, 0);
  }
}

TEST(UpdaterTransport, AcceptsHttpsAndLoopbackOnly) {
  for (const char* url :
       {"https://updates.example.com/x", "http://127.0.0.1:8080/x", "http://localhost/x", "http://[::1]:9/x"})
    EXPECT_TRUE(ClientUpdater::IsTrustedTransport(url)) << url;
  for (const char* url : {"http://updates.example.com/x", "http://127.0.0.1.example.com/x",
                          "http://127.0.0.1@evil/x", "ftp://127.0.0.1/x", "", "https://"})
    EXPECT_FALSE(ClientUpdater::IsTrustedTransport(url)) << url;
}

}  // namespace

namespace {

TEST(VersionLabel, ShowsTheApplicationVersionOrWarnsWithoutALabel) {
  engine::Player player;
  engine::LogCapture log;
  engine::Application::SetVersion("3.2.1");
  auto* object = engine::GameObject::Create("Labels");
  auto* shown = object->AddComponent<tessivane::startup::VersionLabel>();
  shown->label = object->AddComponent<engine::CanvasRichText>();
  // This one gets no label and accounts for the single warning expected below.
  object->AddComponent<tessivane::startup::VersionLabel>();
  player.Frame();
  EXPECT_EQ(shown->label->text(), std::string(tessivane::startup::kAppVersionPrefix) + "3.2.1");
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  // The version is set through a static call and would outlast this test's player, so 3.2.1 is not
  // left for later tests.
  engine::Application::SetVersion("0.1.0");
}

}  // namespace
