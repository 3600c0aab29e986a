#pragma once
// The update service on the sandbox: the skip query, the signed version information and the
// package files.
//   update_check    {"skipUpdate": N}; absent: 0 (no skip)
//   update_version  a version-information document to sign and serve; absent: the running client's
//                   own version with no packages, so a client is up to date
// Replies are signed with the fixtures' test key (sandbox/fixtures/update/test-release-key.*). The
// shipped configuration does not trust it: the player's embedded sandbox run and the tests put its
// public half in their configuration, and the updater trusts it only against a loopback server.

#include <filesystem>
#include <string>

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr const char* kUpdateCheck = "update_check";
inline constexpr const char* kUpdateVersion = "update_version";

std::filesystem::path UpdateFixturesFolder();
// The test key: the private seed and the public half, hexadecimal.
std::string TestReleaseSeed();
std::string TestReleasePublicKey();

void InstallUpdateEndpoints(Sandbox& server);

// Serves a release folder made by scripts/make-update-release.py (version.json, its signature, the
// packages) in place of the default version information. False when the folder holds none.
bool ServeUpdateRelease(Sandbox& server, const std::filesystem::path& releaseFolder);

}  // namespace sandbox
