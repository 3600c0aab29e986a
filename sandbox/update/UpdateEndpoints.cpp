/*
 * Answers the updater's three questions over HTTP: whether to skip the check, what the version
 * information is, and what its signature is. The version text and its signature come from one
 * function, run on each request, so both follow the current documents. A release folder, when
 * given, is served as stored bytes under the same paths, together with its packages.
 */
#include "sandbox/update/UpdateEndpoints.h"

#include <fstream>
#include <sstream>

#include "engine/platform/Application.h"
#include "engine/platform/Signature.h"
#include "engine/platform/TextTools.h"
#include "sandbox/GameServer.h"
#include "tessivane/startup/UpdateProtocol.h"

namespace sandbox {

namespace fs = std::filesystem;
namespace protocol = tessivane::startup::protocol;

namespace {

// Binary mode keeps the bytes exact, which signatures and zip packages depend on. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The fixture files end with a line end.
std::string TrimLineEnd(std::string_view text) { return std::string(engine::TrimEnd(text, "\n\r ")); }

// The version splits at its dots: "1.4.2" gives 1, 4 and 2, while "1.4" leaves the patch number at
// 0. The empty package entries offer nothing to download.
nlohmann::json OwnVersion() {
  const std::string version = engine::Application::version();
  int parts[3] = {0, 0, 0};
  std::istringstream in(version);
  char dot = 0;
  in >> parts[0] >> dot >> parts[1] >> dot >> parts[2];
  const nlohmann::json none = {{"path", ""}, {"sizeMb", 0}, {"label", ""}, {"size", 0}, {"sha256", ""}};
  return {{"version", version},
          {"major", parts[0]},
          {"minor", parts[1]},
          {"patch", parts[2]},
          {"minorPackage", none},
          {"patchPackage", none},
          {"fullPackages", nlohmann::json::array()},
          {"releaseDate", ""},
          {"notes", "the sandbox's own version"}};
}

// The version information as served, and its signature; the same text is signed and sent.
std::string VersionText(const Documents& documents) {
  // Both version routes must go through this function: a different indent in one of them would
  // change the bytes and the signature would no longer match.
  const auto found = documents.find(kUpdateVersion);
  return (found != documents.end() ? found->second : OwnVersion()).dump(2);
}

}  // namespace

fs::path UpdateFixturesFolder() { return DefaultFixturesFolder() / "update"; }
std::string TestReleaseSeed() { return TrimLineEnd(ReadWhole(UpdateFixturesFolder() / "test-release-key.seed")); }
std::string TestReleasePublicKey() {
  return TrimLineEnd(ReadWhole(UpdateFixturesFolder() / "test-release-key.pub"));
}

void InstallUpdateEndpoints(Sandbox& server) {
  server.Route("GET", std::string(protocol::kSkipCheckPath), [](const Request&, Documents& documents) {
    const auto found = documents.find(kUpdateCheck);
    return Reply::Json(found != documents.end() ? found->second : nlohmann::json{{"skipUpdate", 0}});
  });
  // Read once at installation and copied into the signature handler, which runs long after this
  // function has returned.
  const std::string seed = TestReleaseSeed();
  server.Route("GET", std::string(protocol::kVersionInfoPath), [](const Request&, Documents& documents) {
    return Reply::Text(VersionText(documents), "application/json");
  });
  server.Route("GET", std::string(protocol::kVersionInfoPath) + std::string(protocol::kSignatureSuffix),
               [seed](const Request&, Documents& documents) {
                 // The signature covers the text without any added line end; only the signature
                 // reply gets one. A failed signing answers 500 with the signer's message.
                 engine::Result<std::string> signature = engine::Ed25519::Sign(seed, VersionText(documents));
                 if (!signature) return Reply::Status(500, signature.error());
                 return Reply::Text(*signature + "\n");
               });
}

bool ServeUpdateRelease(Sandbox& server, const fs::path& releaseFolder) {
  const fs::path version = releaseFolder / "version.json";
  // Checked before anything is served, so a false result leaves the server's routes as they were.
  if (!fs::is_regular_file(version)) return false;
  server.ServeBytes(std::string(protocol::kVersionInfoPath), ReadWhole(version), "application/json");
  // The suffix is appended to a copy of the file name with +=, since / would look inside a folder
  // called version.json.
  server.ServeBytes(std::string(protocol::kVersionInfoPath) + std::string(protocol::kSignatureSuffix),
                    ReadWhole(fs::path(version) += protocol::kSignatureSuffix), "text/plain");
  const std::pair<const char*, std::string_view> folders[] = {{"packages", protocol::kPackageBasePath},
                                                              {"full", protocol::kFullPackageBasePath}};
  for (const auto& [name, base] : folders) {
    // With the error code a missing folder yields no items instead of throwing, so a release may
    // lack "packages" or "full". Subfolders are not searched.
    std::error_code error;
    for (const auto& item : fs::directory_iterator(releaseFolder / name, error))
      if (item.is_regular_file())
        server.ServeBytes(std::string(base) + item.path().filename().string(), ReadWhole(item.path()),
                          "application/zip");
  }
  return true;
}

}  // namespace sandbox
