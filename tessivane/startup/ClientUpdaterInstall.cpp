// The install chain of ClientUpdater: download and verify each package, extract it, build its files
// into the staging folder, and at the next start copy them over the installation.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <string>
#include <system_error>

#include "engine/json/JsonError.h"
#include "engine/json/JsonUtility.h"
#include "engine/net/DownloadHandler.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/platform/MappedFile.h"
#include "engine/platform/Sha256.h"
#include "engine/platform/ZipArchive.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/startup/ClientUpdater.h"
#include "tessivane/startup/DeltaPatcher.h"
#include "tessivane/startup/UpdateProtocol.h"

namespace tessivane::startup {

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kMaxPackageBytes = std::uint64_t{8} << 30;

std::string OneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string Trimmed(std::string text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  return text.substr(start);
}

std::size_t SplitCount(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '.')) + 1;
}

bool IsLowerHexDigest(std::string_view text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(),
                                          [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A package file written no larger than the version information says it is.
class CappedFileDownload : public DownloadHandlerFile {
 public:
  CappedFileDownload(fs::path path, std::uint64_t maxBytes)
      : DownloadHandlerFile(std::move(path)), maxBytes_(maxBytes) {}

 protected:
  Refusal Begin(std::int64_t contentLength) override {
    if (contentLength > 0 && static_cast<std::uint64_t>(contentLength) > maxBytes_) return TooLarge();
    return DownloadHandlerFile::Begin(contentLength);
  }
  Refusal Receive(std::span<const std::uint8_t> bytes) override {
    received_ += bytes.size();
    if (received_ > maxBytes_) return TooLarge();
    return DownloadHandlerFile::Receive(bytes);
  }

 private:
  Refusal TooLarge() const {
    return "the package is larger than the " + std::to_string(maxBytes_) + " bytes announced";
  }
  std::uint64_t maxBytes_;
  std::uint64_t received_ = 0;
};

void RemoveQuietly(const fs::path& path) { (void)Files::RemoveTree(path); }

}  // namespace

Task ClientUpdater::InstallAll() {
  SetStatus(downloadCount > 1 ? core::FillPlaceholder(kPlanCountFormat, downloadCount)
                              : downloads.front().kind + std::string(kPlanOneSuffix));
  SetProgress(1);
  co_await WaitForSeconds(1.5f);

  SetProgress(0);
  const fs::path staging = StagingFolder();
  stagedDeletes.clear();
  Result<void> prepared = Files::RemoveTree(staging);
  if (prepared) prepared = Files::CreateDirectories(StagedFilesFolder(), 0700);
  if (!prepared) {
    Debug::LogError(LogLine("cannot prepare the staging folder: ") + prepared.error(), this);
    state = UpdaterState::Failed;
    Task failed = FailStaging(std::string(kApplyFailedText));
    co_await std::move(failed);
    co_return;
  }
  for (currentIndex = 0; currentIndex < static_cast<int>(downloads.size()); ++currentIndex) {
    UpdateEntry* entry = &downloads[currentIndex];
    Task download = DownloadPackage(entry);
    co_await std::move(download);
    if (state == UpdaterState::Failed) {
      Task failed = FailStaging(std::string(kDownloadFailedText));
      co_await std::move(failed);
      co_return;
    }
    Task extract = ExtractPackage(entry, StagedFilesFolder());
    co_await std::move(extract);
    if (state == UpdaterState::Failed) {
      Task failed = FailStaging(std::string(kApplyFailedText));
      co_await std::move(failed);
      co_return;
    }
  }

  // The marker goes last: an interrupted staging leaves none, and the next start plans again.
  std::string deletes;
  for (const std::string& path : stagedDeletes) deletes += path + "\n";
  const ParsedVersion target{versionInfo->major, versionInfo->minor, versionInfo->patch};
  Result<void> written = Files::WriteFileAtomic(StagedDeletesFile(), deletes, 0600);
  if (written) written = Files::WriteFileAtomic(StagedVersionFile(), VersionText(target) + "\n", 0600);
  if (written) written = Files::WriteFileAtomic(MarkerFile(), kMarkerText, 0600);
  if (!written) {
    Debug::LogError(LogLine("cannot mark the staged update: ") + written.error(), this);
    state = UpdaterState::Failed;
    Task failed = FailStaging(std::string(kApplyFailedText));
    co_await std::move(failed);
    co_return;
  }
  Debug::Log(LogLine("every package is staged; restarting to install them."), this);
  state = UpdaterState::Staged;
  SetStatus(kStagedText);
  SetProgress(1);
  co_await WaitForSeconds(2.0f);
  RestartClient();
}

Task ClientUpdater::FailStaging(std::string text) {
  SetStatus(text);
  co_await WaitForSeconds(3.0f);
  RemoveQuietly(StagingFolder());
  LoadNextScene();
}

Task ClientUpdater::DownloadPackage(UpdateEntry* entry) {
  state = UpdaterState::Downloading;
  const int index = currentIndex;
  const fs::path file = PackageFile(index);
  Debug::Log(LogLine(
                 core::FillPlaceholders("downloading package {} of {}: {}",
                                        {std::to_string(index + 1), std::to_string(downloadCount), entry->url})),
             this);
  if (!IsTrustedTransport(entry->url) || entry->size <= 0 ||
      static_cast<std::uint64_t>(entry->size) > kMaxPackageBytes || !IsLowerHexDigest(entry->sha256)) {
    Debug::LogError(LogLine("the package record has no trusted address, size or SHA-256: ") + entry->url, this);
    state = UpdaterState::Failed;
    co_return;
  }
  RemoveQuietly(file);
  const float start = static_cast<float>(index) / static_cast<float>(downloadCount);
  const float end = static_cast<float>(index + 1) / static_cast<float>(downloadCount);
  WebRequest request = WebRequest::Get(entry->url);
  request.SetDownloadHandler(std::make_unique<CappedFileDownload>(file, static_cast<std::uint64_t>(entry->size)));
  WebRequestAsyncOperation sent = request.SendWebRequest();
  const std::string prefix = downloadCount < 2
                                 ? std::string()
                                 : core::FillPlaceholders(kStepFormat, {std::to_string(index + 1),
                                                                        std::to_string(downloadCount)});
  while (!request.isDone()) {
    const float p = std::clamp(std::max(request.downloadProgress(), 0.0f) * 0.8f, 0.0f, 1.0f);
    SetProgress(start + (end - start) * p);
    if (statusLabel) {
      const double received = static_cast<double>(request.downloadedBytes()) / 1024.0 / 1024.0;
      statusLabel->SetText(
          core::FillPlaceholders(kDownloadFormat, {prefix, OneDecimal(received), OneDecimal(entry->sizeMb)}));
    }
    co_await NextFrame{};
  }
  if (request.result() != WebRequestResult::Success) {
    Debug::LogError(LogLine("download failed: ") + request.error(), this);
    state = UpdaterState::Failed;
    co_return;
  }
  // Nothing is opened before it matches the signed record.
  Result<std::string> digest = Sha256::HexOfFile(file);
  std::error_code sizeError;
  const std::uintmax_t size = fs::file_size(file, sizeError);
  if (sizeError || size != static_cast<std::uintmax_t>(entry->size) || !digest || *digest != entry->sha256) {
    Debug::LogError(LogLine("the downloaded package does not match its signed size and SHA-256: ") + entry->url,
                    this);
    RemoveQuietly(file);
    state = UpdaterState::Failed;
    co_return;
  }
  entry->localFile = file.string();
  Debug::Log(LogLine("downloaded and verified the ") + entry->kind, this);
}

Task ClientUpdater::ExtractPackage(UpdateEntry* entry, fs::path target) {
  state = UpdaterState::Applying;
  dotsRoutine = StartCoroutine(AnimateStatusDots(currentIndex + 1, downloadCount));
  const float start = static_cast<float>(currentIndex) / static_cast<float>(downloadCount);
  const float end = static_cast<float>(currentIndex + 1) / static_cast<float>(downloadCount);
  const fs::path work = WorkFolder(currentIndex);
  const fs::path package = entry->localFile;
  auto cleanUp = [&] {
    if (Result<void> a = Files::RemoveTree(work); !a)
      Debug::LogWarning(LogLine("cannot remove the work folder: ") + a.error(), this);
    if (Result<void> b = Files::RemoveTree(package); !b)
      Debug::LogWarning(LogLine("cannot remove the package file: ") + b.error(), this);
  };
  auto fail = [&](std::string_view what, const std::string& message) {
    Debug::LogError(LogLine(what) + message, this);
    state = UpdaterState::Failed;
    if (dotsRoutine) StopCoroutine(dotsRoutine);
    cleanUp();
  };
  Result<void> prepared = Files::RemoveTree(work);
  if (prepared) prepared = Files::CreateDirectories(work, 0700);
  if (!prepared) {
    fail("cannot prepare the work folder: ", prepared.error());
    co_return;
  }
  Debug::Log(LogLine("extracting the ") + entry->kind, this);
  Result<ZipExtraction> extracted = ZipArchive::ExtractToFolder(package, work, packageLimits);
  if (!extracted) {
    fail("cannot extract the package: ", extracted.error());
    co_return;
  }
  SetProgress(start + (end - start) * 0.9f);
  co_await NextFrame{};

  Debug::Log(LogLine("applying the ") + entry->kind, this);
  const fs::path manifest = work / protocol::kManifestFileName;
  Result<void> applied = Files::IsRegularFile(manifest) ? ApplyManifest(work, target, manifest)
                                                        : CopyTree(work, target);
  if (!applied) {
    fail("cannot apply the package: ", applied.error());
    co_return;
  }
  SetProgress(end);
  if (dotsRoutine) StopCoroutine(dotsRoutine);
  Debug::Log(LogLine("applied the ") + entry->kind + ": " + entry->label, this);
  co_await NextFrame{};
  cleanUp();
}

Task ClientUpdater::AnimateStatusDots(int current, int total) {
  const std::string prefix = total < 2 ? std::string(kApplyingText)
                                       : core::FillPlaceholders(kApplyingStepFormat,
                                                                {std::to_string(current), std::to_string(total)});
  int n = 0;
  while (state == UpdaterState::Applying) {
    SetStatus(prefix + std::string(static_cast<std::size_t>(n % 3 + 1), '.'));
    ++n;
    co_await WaitForSeconds(0.4f);
  }
}

Result<void> ClientUpdater::ApplyManifest(const fs::path& work, const fs::path& target, const fs::path& manifest) {
  Result<std::string> text = Files::ReadFile(manifest, kMaxManifestBytes);
  if (!text) return Fail(text.error());
  PatchManifest parsed;
  try {
    std::optional<PatchManifest> read = JsonUtility::FromJson<PatchManifest>(*text);
    if (!read) return Fail("the manifest is empty");
    parsed = std::move(*read);
  } catch (const std::exception& error) {
    return Fail(std::string("the manifest cannot be read: ") + error.what());
  }
  if (parsed.entries.size() > kMaxManifestEntries) return Fail("the manifest has too many entries");
  Debug::Log(LogLine(core::FillPlaceholder("the manifest has {} entries", static_cast<int>(parsed.entries.size()))),
             this);
  const fs::path install = InstallFolder();

  for (const PatchEntry& entry : parsed.entries) {
    if (Result<void> safe = Files::CheckRelativePath(entry.path); !safe)
      return Fail("unsafe path in the manifest: " + safe.error());
    const std::string& rel = entry.path;
    Result<fs::path> destination = Files::SafeJoin(target, rel);
    if (!destination) return Fail(destination.error());

    if (entry.op == protocol::kDeleteOp) {
      // Carried out only when the install completes; a file an earlier package staged goes now.
      if (std::find(stagedDeletes.begin(), stagedDeletes.end(), rel) == stagedDeletes.end())
        stagedDeletes.push_back(rel);
      if (Files::IsRegularFile(*destination)) RemoveQuietly(*destination);
      Debug::Log(LogLine("staged the deletion of ") + rel, this);
      continue;
    }
    std::erase(stagedDeletes, rel);
    if (Result<void> made = Files::CreateDirectories(destination->parent_path(), 0755); !made) return made;

    if (entry.op == protocol::kPatchOp) {
      Result<fs::path> delta = Files::SafeJoin(work, rel + std::string(protocol::kDeltaSuffix));
      if (!delta) return Fail(delta.error());
      // A chained package patches what an earlier one staged.
      Result<fs::path> old = Files::IsRegularFile(*destination) ? Result<fs::path>(*destination)
                                                                : Files::SafeJoin(install, rel);
      if (!old || !Files::IsRegularFile(*old)) {
        Debug::LogError(LogLine("the file to patch is missing: ") + (old ? old->string() : rel), this);
        return Fail("no installed file to patch: " + rel);
      }
      Result<MappedFile> oldBytes = MappedFile::Open(*old, kMaxOldFileBytes);
      if (!oldBytes) return Fail(oldBytes.error());
      Result<std::vector<std::uint8_t>> deltaBytes = Files::ReadBytes(*delta, kMaxDeltaBytes);
      if (!deltaBytes) return Fail(deltaBytes.error());
      Result<unsigned> mode = Files::Mode(*old);
      std::uint64_t newBytes = 0;
      const auto produce = [&](const Files::ByteSink& write) -> Result<void> {
        Sha256 hash;
        const DeltaPatcher::Sink sink = [&](std::string_view piece) {
          hash.Update(piece);
          newBytes += piece.size();
          return write(piece);
        };
        if (Result<void> patched = DeltaPatcher::Apply(oldBytes->bytes(), *deltaBytes, sink); !patched)
          return Fail("the delta for " + rel + " does not apply: " + patched.error());
        const std::string computed = Sha256::Hex(hash.Final());
        if (!entry.sha256.empty() && entry.sha256 != computed) {
          Debug::LogError(LogLine("hash mismatch for ") + rel + ": expected " + entry.sha256 + ", got " + computed,
                          this);
          return Fail("the patched file does not match its hash: " + rel);
        }
        return {};
      };
      // Through a temporary name: the file the old bytes are mapped from may be this very one.
      if (Result<void> written = Files::WriteFileAtomicStreamed(*destination, produce, mode ? *mode : 0644);
          !written)
        return written;
      Debug::Log(LogLine(core::FillPlaceholders("patched {} ({} KiB delta, {} MiB)",
                                                {rel, std::to_string(deltaBytes->size() / 1024),
                                                 std::to_string(newBytes / 1048576)})),
                 this);
    } else {
      Result<fs::path> source = Files::SafeJoin(work, rel);
      if (!source) return Fail(source.error());
      if (Result<void> copied = Files::CopyFile(*source, *destination); !copied) return copied;
      Debug::Log(LogLine("staged ") + rel, this);
    }
  }
  return {};
}

Result<void> ClientUpdater::CopyTree(const fs::path& source, const fs::path& target) {
  const auto skip = [&](const fs::path& relative) {
    if (relative.filename() == protocol::kExcludedFileName) return true;
    std::erase(stagedDeletes, relative.generic_string());
    return false;
  };
  return Files::CopyTree(source, target, skip);
}

Task ClientUpdater::FinishPendingInstall() {
  SetStatus(kFinishingText);
  SetProgress(0);
  co_await NextFrame{};

  const fs::path install = InstallFolder();
  Result<void> copied = CopyInstallFiles(StagedFilesFolder(), install);
  if (copied) copied = ApplyStagedDeletes();
  if (!copied) {
    Debug::LogError(LogLine("cannot install the staged update: ") + copied.error(), this);
    RemoveQuietly(StagingFolder());
    SetStatus(std::string(kFinishFailedPrefix) + copied.error());
    co_await WaitForSeconds(3.0f);
    LoadNextScene();
    co_return;
  }
  if (Files::Exists(StagedVersionFile())) {
    Result<std::string> staged = Files::ReadFile(StagedVersionFile(), kMaxStoredVersionBytes);
    const std::string text = staged ? Trimmed(*staged) : std::string();
    if (staged && SplitCount(text) == 3) {
      if (Result<void> saved = SaveStoredVersion(VersionText(ParseVersion(text))); !saved)
        Debug::LogError(LogLine("cannot store the installed version: ") + saved.error(), this);
    } else {
      Debug::LogError(LogLine("the staged version cannot be read"), this);
    }
  }
  RemoveQuietly(StagingFolder());
  // A marker that stays would install again at every start: never restart into that.
  if (Files::Exists(MarkerFile())) RemoveQuietly(MarkerFile());
  const bool loops = Files::Exists(MarkerFile());
  SetProgress(1);
  SetStatus(kFinishedText);
  co_await WaitForSeconds(1.5f);
  if (loops) {
    Debug::LogError(LogLine("the staging folder cannot be removed; not restarting."), this);
    LoadNextScene();
    co_return;
  }
  RestartClient();
}

Result<void> ClientUpdater::CopyInstallFiles(const fs::path& source, const fs::path& target) {
  std::error_code error;
  std::vector<fs::path> folders;
  for (fs::directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
    const fs::path& from = it->path();
    const std::string name = from.filename().string();
    const fs::file_status status = it->symlink_status();
    if (fs::is_directory(status)) {
      folders.push_back(from);
      continue;
    }
    if (!fs::is_regular_file(status)) return Fail(from.string() + " is not a regular file");
    if (name == protocol::kExcludedFileName || name == kMarkerFileName || name == kStagedVersionFileName) continue;
    Result<fs::path> to = Files::SafeJoin(target, name);
    if (!to) return Fail(to.error());
    if (!Files::Exists(*to)) {
      if (Result<void> copied = Files::CopyFile(from, *to); !copied) return copied;
      Debug::Log(LogLine("installed new file ") + name, this);
      continue;
    }
    // CopyFile renames a new file over the old one; a running program keeps its old file.
    if (Files::CopyFile(from, *to)) {
      Debug::Log(LogLine("replaced ") + name, this);
      continue;
    }
    if (!Files::IsRegularFile(*to)) return Fail(to->string() + " is not a file; not replaced");
    fs::path aside = *to;
    aside += kAsideSuffix;
    RemoveQuietly(aside);
    fs::rename(*to, aside, error);
    if (error) return Fail("cannot move " + to->string() + " aside: " + error.message());
    if (Result<void> copied = Files::CopyFile(from, *to); !copied) return copied;
    Debug::Log(LogLine("replaced a file in use ") + name, this);
  }
  if (error) return Fail("cannot list " + source.string() + ": " + error.message());
  for (const fs::path& folder : folders) {
    Result<fs::path> counterpart = Files::SafeJoin(target, folder.filename().string());
    if (!counterpart) return Fail(counterpart.error());
    if (Result<void> made = Files::CreateDirectories(*counterpart, 0755); !made) return made;
    if (Result<void> copied = CopyInstallFiles(folder, *counterpart); !copied) return copied;
  }
  return {};
}

Result<void> ClientUpdater::ApplyStagedDeletes() {
  if (!Files::Exists(StagedDeletesFile())) return {};
  Result<std::string> list = Files::ReadFile(StagedDeletesFile(), kMaxManifestBytes);
  if (!list) return Fail(list.error());
  const fs::path install = InstallFolder();
  std::size_t start = 0;
  while (start < list->size()) {
    std::size_t end = list->find('\n', start);
    if (end == std::string::npos) end = list->size();
    const std::string rel = list->substr(start, end - start);
    start = end + 1;
    if (rel.empty()) continue;
    Result<fs::path> file = Files::SafeJoin(install, rel);
    if (!file) {
      Debug::LogWarning(LogLine("not deleted: ") + rel + ": " + file.error(), this);
      continue;
    }
    if (!Files::Exists(*file)) continue;
    if (Files::IsDirectory(*file)) {
      Debug::LogWarning(LogLine("not deleted, a folder: ") + rel, this);
      continue;
    }
    std::error_code error;
    if (fs::remove(*file, error)) {
      Debug::Log(LogLine("deleted ") + rel, this);
    } else {
      Debug::LogWarning(LogLine("cannot delete ") + rel, this);
    }
  }
  return {};
}

Result<void> ClientUpdater::SaveStoredVersion(std::string_view text) {
  Result<void> written = Files::WriteFileAtomic(StoredVersionFile(), std::string(text) + "\n", 0600);
  if (written) Debug::Log(LogLine("stored the installed version ") + std::string(text));
  return written;
}

}  // namespace tessivane::startup
