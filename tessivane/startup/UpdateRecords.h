#pragma once
// The updater's records: the server's replies (skip query, version information and its package
// records), the package manifest, and one planned package.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace tessivane::startup {

struct VersionCheckReply {
  int skipUpdate = 0;
};
ENGINE_JSON_RECORD(VersionCheckReply, skipUpdate)

// `size` (bytes) and `sha256` (lower-case hexadecimal) pin the package file; the version information
// that carries them is signed, so a package is trusted only through them.
struct PackageInfo {
  std::string path;
  float sizeMb = 0;
  std::string label;
  std::int64_t size = 0;
  std::string sha256;
};
ENGINE_JSON_RECORD(PackageInfo, path, sizeMb, label, size, sha256)

struct FullPackageInfo {
  int fromMajor = 0;
  int toMajor = 0;
  std::string path;
  float sizeMb = 0;
  std::string label;
  std::int64_t size = 0;
  std::string sha256;
};
ENGINE_JSON_RECORD(FullPackageInfo, fromMajor, toMajor, path, sizeMb, label, size, sha256)

struct VersionInfo {
  std::string version;
  int major = 0;
  int minor = 0;
  int patch = 0;
  PackageInfo minorPackage;
  PackageInfo patchPackage;
  std::vector<FullPackageInfo> fullPackages;
  // Release notes for people; the client does not read them.
  std::string releaseDate;
  std::string notes;
};
ENGINE_JSON_RECORD(VersionInfo, version, major, minor, patch, minorPackage, patchPackage, fullPackages, releaseDate,
                   notes)

struct PatchEntry {
  std::string path;
  std::string op;
  std::string sha256;
};
ENGINE_JSON_RECORD(PatchEntry, path, op, sha256)

struct PatchManifest {
  std::vector<PatchEntry> entries;
};
ENGINE_JSON_RECORD(PatchManifest, entries)

// What a completing install changes, written before its first change: paths relative to the install
// folder. `replaced` and `deleted` files have a copy under the journal's backup folder; `added` files
// and `createdFolders` (parents first) did not exist; the stored version file held `storedVersion`
// when `hadStoredVersion`.
struct InstallJournal {
  std::vector<std::string> replaced;
  std::vector<std::string> added;
  std::vector<std::string> deleted;
  std::vector<std::string> createdFolders;
  bool hadStoredVersion = false;
  std::string storedVersion;
};
ENGINE_JSON_RECORD(InstallJournal, replaced, added, deleted, createdFolders, hadStoredVersion, storedVersion)

// One planned package.
struct UpdateEntry {
  std::string kind;
  std::string url;
  float sizeMb = 0;
  std::string label;
  std::string localFile;
  std::int64_t size = 0;
  std::string sha256;
};

enum class UpdaterState : int {
  Idle = 0,
  Checking = 1,
  UpToDate = 2,
  Downloading = 3,
  Applying = 4,
  Staged = 5,
  Failed = 6
};

}  // namespace tessivane::startup
