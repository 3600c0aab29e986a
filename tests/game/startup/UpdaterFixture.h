/*
 * Supplies updater tests with file, zip and package-record helpers and a fixture that stands in
 * for one installed client. SetUp aims process-wide engine values and the static process starter
 * of ClientUpdater at the running test, and TearDown puts them back. A test fills the install
 * folder, serves a version document, starts the updater and runs frames until it quits or goes
 * away; the recorded starts then show what it tried to launch. Restart swaps in a fresh player and
 * leaves the install folder as it is.
 */
#pragma once
// A player with a ClientUpdater against the sandbox's update service, an install folder copied from
// a fixture tree, the release key of the fixtures in the configuration, and process starts recorded
// instead of made.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Process.h"
#include "engine/platform/Sha256.h"
#include "engine/platform/Signature.h"
#include "sandbox/update/UpdateEndpoints.h"
#include "tessivane/core/request/RequestTexts.h"
#include "tessivane/startup/ClientUpdater.h"
#include "tessivane/startup/UpdateProtocol.h"
#include "tests/support/CoreServicesFixture.h"
#include "tests/support/FileTree.h"
#include "tests/support/RunTool.h"
#include "tests/support/TemporaryFolder.h"

namespace updater_test {

namespace fs = std::filesystem;
using tessivane::startup::ClientUpdater;
using tessivane::startup::UpdaterState;
namespace protocol = tessivane::startup::protocol;

inline fs::path Trees() { return sandbox::UpdateFixturesFolder() / "trees"; }

using testing_support::TreeOf;
inline std::string ReadText(const fs::path& path) { return testing_support::ReadWholeFile(path); }

// Creates missing parent folders first, since an ofstream does not. An existing file is replaced,
// and binary mode keeps the bytes exactly as given, so a hash taken of the text also fits the
// file.
inline void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

struct ZipEntry {
  std::string name;
  std::string data;
  // Octal 0100644 is a regular file with rw-r--r--; another type in the high bits, as in 0120777,
  // makes the entry a symbolic link.
  unsigned unixMode = 0100644;
};

inline std::string MakeZip(const std::vector<ZipEntry>& entries) {
  const fs::path path = fs::temp_directory_path() / ("tessivane-zip-" + std::to_string(::getpid()) + ".zip");
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(archive, nullptr);
  for (const ZipEntry& entry : entries) {
    // With 0 as the last argument libzip neither copies nor frees the buffer, and it may read it
    // as late as zip_close, so the entries must live until then.
    zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(index, 0) << entry.name;
    // Zip keeps the Unix mode in the upper 16 bits of the external attributes: 0100644 is 0x81A4,
    // stored as 0x81A40000.
    zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     entry.unixMode << 16);
  }
  EXPECT_EQ(zip_close(archive), 0);
  std::string bytes = ReadText(path);
  fs::remove(path);
  return bytes;
}

// A package record for bytes served at `name` under the minor/patch base.
inline nlohmann::json PackageRecord(const std::string& name, const std::string& bytes) {
  // Size and hash come from the same bytes, so the record fits them exactly; a test of a damaged
  // package has to change one side afterwards. The floating divisor keeps fractions: 524288 bytes
  // give 0.5.
  return {{"path", name},
          {"sizeMb", bytes.size() / 1048576.0},
          {"label", name},
          {"size", bytes.size()},
          {"sha256", engine::Sha256::HexOf(bytes)}};
}

struct Started {
  fs::path program;
  std::vector<std::string> arguments;
  fs::path folder;
};

class UpdaterTest : public testing_support::CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    tessivane::core::ApiConfig::Instance()->releaseKey = sandbox::TestReleasePublicKey();
    install = dataRoot / "install";
    fs::create_directories(install / "tessivane_Data");
    engine::Application::SetDataPath(install / "tessivane_Data");
    engine::Application::SetVersion("1.4.2");
    engine::Application::SetCommandLineArgs({"--server", server->BaseUrl()});
    for (const char* scene : {"Home"})
      if (!engine::SceneManager::HasScene(scene)) engine::SceneManager::RegisterScene(scene, [] {});
    // The starter is static and captures this fixture, so it must be reset before the fixture
    // goes.
    ClientUpdater::startProcess = [this](const fs::path& program, const std::vector<std::string>& arguments,
                                         const fs::path& folder) -> engine::Result<void> {
      // Recorded before the refusal is decided, so refused starts count too: with refuseStarts at
      // 1, two attempts leave two entries and only the first fails.
      started.push_back({program, arguments, folder});
      if (refuseStarts > 0) {
        --refuseStarts;
        return engine::Fail("refused by the test");
      }
      return {};
    };
  }
  void TearDown() override {
    if (HasFailure())
      for (const auto& entry : log.Entries()) std::printf("log: %s\n", entry.message.c_str());
    ClientUpdater::ResetProcessStarter();
    ClientUpdater::installStepHook = {};
    ClientUpdater::packageWorkHook = {};
    engine::Application::SetDataPath({});
    engine::Application::SetVersion("0.1.0");
    engine::Application::SetCommandLineArgs({});
    engine::Application::ClearQuitRequest();
    CoreServicesTest::TearDown();
  }

  // Copies what is inside the tree, not the tree's folder itself. A second tree laid over the
  // first replaces files of the same name and leaves those only the first one had.
  void InstallTree(const std::string& version) {
    fs::copy(Trees() / version, install, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  // A version information document the sandbox signs and serves.
  void ServeVersion(int major, int minor, int patch, nlohmann::json changes = nlohmann::json::object()) {
    const nlohmann::json none = {{"path", ""}, {"sizeMb", 0}, {"label", ""}, {"size", 0}, {"sha256", ""}};
    nlohmann::json info = {{"version",
                            std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch)},
                           {"major", major},
                           {"minor", minor},
                           {"patch", patch},
                           {"minorPackage", none},
                           {"patchPackage", none},
                           {"fullPackages", nlohmann::json::array()}};
    // Replaces whole top-level values: passing only patchPackage for version 1.4.3 keeps the empty
    // minorPackage and the text "1.4.3".
    info.update(changes);
    server->SetDocument(sandbox::kUpdateVersion, info);
  }

  ClientUpdater* StartUpdater() {
    engine::Application::ClearQuitRequest();
    engine::GameObject* object = engine::GameObject::Create("Updater");
    updater = object->AddComponent<ClientUpdater>();
    updater->statusLabel = object->AddComponent<engine::CanvasRichText>();
    updater->progressMarker = engine::GameObject::Create("Marker")->transform();
    return updater.get();
  }
  std::string Status() const {
    return updater && updater->statusLabel ? std::string(updater->statusLabel->text()) : "";
  }
  bool Quit() const { return engine::Application::IsQuitRequested() || player->hasQuit(); }
  // A new instance of the client, as after a restart: a fresh player with the same configuration.
  void Restart() {
    updater = {};
    const std::string key = tessivane::core::ApiConfig::Instance()->releaseKey;
    // The old player is destroyed before the new one is made; assigning alone would build the
    // second while the first still lives.
    player.reset();
    engine::Application::ClearQuitRequest();
    player = std::make_unique<engine::Player>(Options());
    auto config = std::make_unique<tessivane::core::ApiConfig>();
    config->baseUrl = server->BaseUrl();
    config->releaseKey = key;
    engine::Resources::Add(std::string(tessivane::core::kApiConfigPath), std::move(config));
    for (const char* scene : {"Home"})
      if (!engine::SceneManager::HasScene(scene)) engine::SceneManager::RegisterScene(scene, [] {});
  }
  std::size_t LogCount(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& entry : log.Entries()) n += entry.message.find(text) != std::string::npos;
    return n;
  }
  std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name; }
  // Runs until the updater has quit the client or left its scene.
  bool RunToEnd(int maxFrames = 3000) {
    // Without a started updater the condition holds at once, so StartUpdater has to come first.
    return RunUntil([&] { return Quit() || !updater; }, maxFrames);
  }

  fs::path install;
  engine::Ref<ClientUpdater> updater;
  std::vector<Started> started;
  int refuseStarts = 0;
};

}  // namespace updater_test
