#pragma once
// What the updater and the update server share: request paths, the signature beside the version
// information, the package layout (manifest name, operations, delta suffix) and the version format.
// The sandbox and the release script use the same texts.

#include <string_view>

namespace tessivane::startup::protocol {

inline constexpr std::string_view kSkipCheckPath = "/update/check";
inline constexpr std::string_view kVersionInfoPath = "/update/version.json";
// The Ed25519 signature (hexadecimal text) of the version information's exact bytes.
inline constexpr std::string_view kSignatureSuffix = ".sig";
inline constexpr std::string_view kPackageBasePath = "/update/packages/";
inline constexpr std::string_view kFullPackageBasePath = "/update/full/";

inline constexpr std::string_view kManifestFileName = "manifest.json";
inline constexpr std::string_view kPatchOp = "patch";
inline constexpr std::string_view kDeleteOp = "delete";
inline constexpr std::string_view kCopyOp = "copy";
inline constexpr std::string_view kDeltaSuffix = ".bsdiff";
// A file of this name in a package is never installed (release notes for whoever unpacks it).
inline constexpr std::string_view kExcludedFileName = "PACKAGE.txt";

}  // namespace tessivane::startup::protocol
