// The install chain of ClientUpdater: download and verify each package, extract it, build its files
// into the staging folder, and at the next start copy them over the installation.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "engine/json/JsonError.h"
#include "engine/json/JsonUtility.h"
#include "engine/net/DownloadHandler.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/platform/RandomAccessFile.h"
#include "engine/platform/Sha256.h"
#include "engine/platform/TextTools.h"
#include "engine/platform/ZipArchive.h"
#include "engine/runtime/BackgroundJob.h"
#include "engine/runtime/Time.h"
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

// Staged files are flushed one by one as they are written; their folders' entries once each here.
void SyncFoldersUnder(const fs::path& root) {
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::none, error), end; !error && it != end;
       it.increment(error))
    if (it->is_directory(error) && !it->is_symlink(error)) Files::SyncFolder(it->path());
  Files::SyncFolder(root);
}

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
  auto synced = BackgroundJob<bool>::Start([staged = StagedFilesFolder()] {
    SyncFoldersUnder(staged);
    return true;
  });
  co_await synced.Finished();
  (void)synced.Take();
  // In order, so the list reads the same whatever order the packages named them in.
  std::vector<std::string> sortedDeletes(stagedDeletes.begin(), stagedDeletes.end());
  std::sort(sortedDeletes.begin(), sortedDeletes.end());
  std::string deletes;
  for (const std::string& path : sortedDeletes) deletes += path + "\n";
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
  const double limitSeconds = kPackageBaseTimeLimitSeconds +
                              static_cast<double>(entry->size) / kPackageMinimumBytesPerSecond;
  const double deadline = Time::unscaledTime() + limitSeconds;
  while (!request.isDone()) {
    if (Time::unscaledTime() >= deadline) {
      request.Abort();
      Debug::LogError(
          LogLine(core::FillPlaceholders(
              "download failed: the package did not arrive within {} seconds (its {} bytes at {} KiB/s)",
              {std::to_string(static_cast<long long>(limitSeconds)), std::to_string(entry->size),
               std::to_string(static_cast<int>(kPackageMinimumBytesPerSecond / 1024))})),
          this);
      RemoveQuietly(file);
      state = UpdaterState::Failed;
      co_return;
    }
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
  auto hashed = BackgroundJob<bool>::Start([file, size = entry->size, sha256 = entry->sha256] {
    std::error_code sizeError;
    const std::uintmax_t found = fs::file_size(file, sizeError);
    if (sizeError || found != static_cast<std::uintmax_t>(size)) return false;
    Result<std::string> digest = Sha256::HexOfFile(file);
    return digest && *digest == sha256;
  });
  co_await hashed.Finished();
  if (!hashed.Take()) {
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
  auto fail = [&](std::string_view what, const std::string& message) {
    Debug::LogError(LogLine(what) + message, this);
    state = UpdaterState::Failed;
    if (dotsRoutine) StopCoroutine(dotsRoutine);
  };

  Debug::Log(LogLine("extracting the ") + entry->kind, this);
  struct Extracted {
    Result<void> result;
    std::string what;
  };
  auto extraction = BackgroundJob<Extracted>::Start(
      [work, package, limits = packageLimits, hook = packageWorkHook]() -> Extracted {
        if (hook) hook();
        Result<void> prepared = Files::RemoveTree(work);
        if (prepared) prepared = Files::CreateDirectories(work, 0700);
        if (!prepared) return {prepared, "cannot prepare the work folder: "};
        Result<ZipExtraction> extracted = ZipArchive::ExtractToFolder(package, work, limits);
        if (!extracted) return {Fail(extracted.error()), "cannot extract the package: "};
        return {};
      });
  co_await extraction.Finished();
  if (Extracted extracted = extraction.Take(); !extracted.result) {
    fail(extracted.what, extracted.result.error());
    Task cleaned = CleanUpPackage(work, package);
    co_await std::move(cleaned);
    co_return;
  }
  SetProgress(start + (end - start) * 0.9f);
  co_await NextFrame{};

  Debug::Log(LogLine("applying the ") + entry->kind, this);
  struct Applied {
    Result<void> result;
    std::unordered_set<std::string> deletes;
    WorkLog log;
  };
  auto application = BackgroundJob<Applied>::Start(
      [work, target, install = CheckedInstallFolder(), deletes = stagedDeletes]() mutable -> Applied {
        Applied applied{{}, std::move(deletes), {}};
        const fs::path manifest = work / protocol::kManifestFileName;
        applied.result = Files::IsRegularFile(manifest)
                             ? ApplyManifest(work, target, manifest, install, applied.deletes, applied.log)
                             : CopyTree(work, target, applied.deletes);
        return applied;
      });
  co_await application.Finished();
  Applied applied = application.Take();
  applied.log.WriteTo(this);
  stagedDeletes = std::move(applied.deletes);
  if (!applied.result) {
    fail("cannot apply the package: ", applied.result.error());
    Task cleaned = CleanUpPackage(work, package);
    co_await std::move(cleaned);
    co_return;
  }
  SetProgress(end);
  if (dotsRoutine) StopCoroutine(dotsRoutine);
  Debug::Log(LogLine("applied the ") + entry->kind + ": " + entry->label, this);
  co_await NextFrame{};
  Task cleaned = CleanUpPackage(work, package);
  co_await std::move(cleaned);
}

Task ClientUpdater::CleanUpPackage(fs::path work, fs::path package) {
  auto removal = BackgroundJob<WorkLog>::Start([work, package] {
    WorkLog log;
    if (Result<void> a = Files::RemoveTree(work); !a)
      log.lines.emplace_back(LogType::Warning, LogLine("cannot remove the work folder: ") + a.error());
    if (Result<void> b = Files::RemoveTree(package); !b)
      log.lines.emplace_back(LogType::Warning, LogLine("cannot remove the package file: ") + b.error());
    return log;
  });
  co_await removal.Finished();
  removal.Take().WriteTo(this);
}

void ClientUpdater::WorkLog::WriteTo(const Object* context) const {
  for (const auto& [type, text] : lines) {
    switch (type) {
      case LogType::Warning:
        Debug::LogWarning(text, context);
        break;
      case LogType::Error:
      case LogType::Exception:
        Debug::LogError(text, context);
        break;
      case LogType::Log:
        Debug::Log(text, context);
        break;
      case LogType::Debug:
        Debug::LogDebug(text, context);
        break;
    }
  }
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

Result<void> ClientUpdater::ApplyManifest(const fs::path& work, const fs::path& target, const fs::path& manifest,
                                          const Result<fs::path>& checkedInstall,
                                          std::unordered_set<std::string>& deletes, WorkLog& log) {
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
  deletes.reserve(deletes.size() + parsed.entries.size());
  log.Log(LogLine(core::FillPlaceholder("the manifest has {} entries", static_cast<int>(parsed.entries.size()))));
  if (!checkedInstall) return Fail(checkedInstall.error());
  const fs::path install = *checkedInstall;

  for (const PatchEntry& entry : parsed.entries) {
    if (Result<void> safe = Files::CheckRelativePath(entry.path); !safe)
      return Fail("unsafe path in the manifest: " + safe.error());
    const std::string& rel = entry.path;
    Result<fs::path> destination = Files::SafeJoin(target, rel);
    if (!destination) return Fail(destination.error());

    if (entry.op == protocol::kDeleteOp) {
      // Carried out only when the install completes; a file an earlier package staged goes now.
      deletes.insert(rel);
      if (Files::IsRegularFile(*destination)) RemoveQuietly(*destination);
      log.Log(LogLine("staged the deletion of ") + rel);
      continue;
    }
    deletes.erase(rel);
    if (Result<void> made = Files::CreateDirectories(destination->parent_path(), 0755); !made) return made;

    if (entry.op == protocol::kPatchOp) {
      Result<fs::path> delta = Files::SafeJoin(work, rel + std::string(protocol::kDeltaSuffix));
      if (!delta) return Fail(delta.error());
      // A chained package patches what an earlier one staged.
      Result<fs::path> old = Files::IsRegularFile(*destination) ? Result<fs::path>(*destination)
                                                                : Files::SafeJoin(install, rel);
      if (!old) return Fail("cannot patch " + rel + ": " + old.error());
      if (!Files::IsRegularFile(*old)) {
        log.Error(LogLine("the file to patch is missing: ") + old->string());
        return Fail("no installed file to patch: " + rel);
      }
      // Both read by the ranges the patch reaches: neither is ever held whole.
      Result<RandomAccessFile> oldFile = RandomAccessFile::Open(*old, kMaxOldFileBytes);
      if (!oldFile) return Fail(oldFile.error());
      Result<RandomAccessFile> deltaFile = RandomAccessFile::Open(*delta, kMaxDeltaBytes);
      if (!deltaFile) return Fail(deltaFile.error());
      const auto ranges = [](const RandomAccessFile& file) {
        return DeltaPatcher::Input{file.size(), [&file](std::uint64_t offset, std::span<std::uint8_t> out) {
                                     return file.ReadAt(offset, out);
                                   }};
      };
      const DeltaPatcher::Input oldBytes = ranges(*oldFile);
      const DeltaPatcher::Input deltaBytes = ranges(*deltaFile);
      Result<unsigned> mode = Files::Mode(*old);
      std::uint64_t newBytes = 0;
      const auto produce = [&](const Files::ByteSink& write) -> Result<void> {
        Sha256 hash;
        const DeltaPatcher::Sink sink = [&](std::string_view piece) {
          hash.Update(piece);
          newBytes += piece.size();
          return write(piece);
        };
        if (Result<void> patched = DeltaPatcher::Apply(oldBytes, deltaBytes, sink); !patched)
          return Fail("the delta for " + rel + " does not apply: " + patched.error());
        const std::string computed = Sha256::Hex(hash.Final());
        if (!entry.sha256.empty() && entry.sha256 != computed) {
          log.Error(LogLine("hash mismatch for ") + rel + ": expected " + entry.sha256 + ", got " + computed);
          return Fail("the patched file does not match its hash: " + rel);
        }
        return {};
      };
      // Through a temporary name: the old file being read may be this very one.
      if (Result<void> written = Files::WriteFileAtomicStreamed(*destination, produce, mode ? *mode : 0644,
                                                                Files::FolderSync::Later);
          !written)
        return written;
      log.Log(LogLine(core::FillPlaceholders("patched {} ({} KiB delta, {} MiB)",
                                             {rel, std::to_string(deltaFile->size() / 1024),
                                              std::to_string(newBytes / 1048576)})));
    } else {
      Result<fs::path> source = Files::SafeJoin(work, rel);
      if (!source) return Fail(source.error());
      if (Result<void> copied = Files::CopyFile(*source, *destination, Files::FolderSync::Later); !copied)
        return copied;
      log.Log(LogLine("staged ") + rel);
    }
  }
  return {};
}

Result<void> ClientUpdater::CopyTree(const fs::path& source, const fs::path& target,
                                     std::unordered_set<std::string>& deletes) {
  const auto skip = [&](const fs::path& relative) {
    if (relative.filename() == protocol::kExcludedFileName) return true;
    deletes.erase(relative.generic_string());
    return false;
  };
  return Files::CopyTree(source, target, skip, Files::FolderSync::Later);
}

Task ClientUpdater::FinishPendingInstall() {
  SetStatus(kFinishingText);
  SetProgress(0);
  co_await NextFrame{};

  Result<fs::path> install = CheckedInstallFolder();
  Result<void> completed = install ? CompleteInstall(*install) : Result<void>(Fail(install.error()));
  if (!completed) {
    // Every replaced file is back; the staging stays for another attempt at the next start.
    Debug::LogError(LogLine("cannot install the staged update: ") + completed.error(), this);
    SetStatus(std::string(kFinishFailedPrefix) + completed.error());
    co_await WaitForSeconds(3.0f);
    LoadNextScene();
    co_return;
  }
  RemoveQuietly(StagingFolder());
  // A marker that stays would install again at every start: never restart into that.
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

namespace {

// Staged files by path relative to the staged files folder; links and special files refused.
Result<std::set<std::string>> StagedFiles(const fs::path& root) {
  std::set<std::string> files;
  if (!Files::IsDirectory(root)) return files;
  std::error_code error;
  fs::recursive_directory_iterator it(root, fs::directory_options::none, error);
  for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
    const fs::file_status status = it->symlink_status(error);
    if (error) break;
    const std::string rel = fs::relative(it->path(), root).generic_string();
    if (fs::is_directory(status)) continue;
    if (!fs::is_regular_file(status)) return Fail("the staged " + rel + " is not a regular file");
    if (it->path().filename() == protocol::kExcludedFileName) continue;
    files.insert(rel);
  }
  if (error) return Fail("cannot list the staged files: " + error.message());
  return files;
}

Result<std::set<std::string>> StagedDeletePaths(const fs::path& list) {
  std::set<std::string> paths;
  if (!Files::Exists(list)) return paths;
  Result<std::string> text = Files::ReadFile(list, kMaxManifestBytes);
  if (!text) return Fail(text.error());
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    if (end > start) paths.insert(text->substr(start, end - start));
    start = end + 1;
  }
  return paths;
}

Result<std::optional<std::string>> ReadStoredVersionText() {
  const fs::path file = ClientUpdater::StoredVersionFile();
  if (!Files::Exists(file)) return std::optional<std::string>();
  Result<std::string> text = Files::ReadFile(file, kMaxStoredVersionBytes);
  if (!text) return Fail(text.error());
  return std::optional<std::string>(*text);
}

}  // namespace

Result<void> ClientUpdater::InstallStep(int& step) {
  ++step;
  if (installStepHook) return installStepHook(step);
  return {};
}

Result<void> ClientUpdater::CompleteInstall(const fs::path& install) {
  // Its backups may be all that is left of the old files.
  if (Files::Exists(JournalFile())) return Fail("an interrupted install has not been rolled back yet");
  Result<std::set<std::string>> files = StagedFiles(StagedFilesFolder());
  if (!files) return Fail(files.error());
  Result<std::set<std::string>> deleteList = StagedDeletePaths(StagedDeletesFile());
  if (!deleteList) return Fail(deleteList.error());

  // Every target is checked before anything changes: no link on the way, no file where a folder
  // goes, no folder where a file goes.
  InstallJournal journal;
  std::set<std::string> newFolders;
  for (const std::string& rel : *files) {
    Result<fs::path> target = Files::SafeJoin(install, rel);
    if (!target) return Fail("cannot install " + rel + ": " + target.error());
    std::error_code error;
    const fs::file_status status = fs::symlink_status(*target, error);
    if (fs::exists(status)) {
      if (!fs::is_regular_file(status)) return Fail(target->string() + " is not a file; not replaced");
      journal.replaced.push_back(rel);
    } else {
      journal.added.push_back(rel);
      for (fs::path folder = fs::path(rel).parent_path(); !folder.empty(); folder = folder.parent_path())
        if (!Files::Exists(install / folder)) newFolders.insert(folder.generic_string());
    }
  }
  for (const std::string& rel : *deleteList) {
    if (files->count(rel)) continue;
    Result<fs::path> target = Files::SafeJoin(install, rel);
    if (!target) {
      Debug::LogWarning(LogLine("not deleted: ") + rel + ": " + target.error(), this);
      continue;
    }
    if (!Files::Exists(*target)) continue;
    if (!Files::IsRegularFile(*target)) {
      Debug::LogWarning(LogLine("not deleted, not a file: ") + rel, this);
      continue;
    }
    journal.deleted.push_back(rel);
  }
  // Parents before children ("a" sorts before "a/b").
  journal.createdFolders.assign(newFolders.begin(), newFolders.end());
  Result<std::optional<std::string>> stored = ReadStoredVersionText();
  if (!stored) return Fail(stored.error());
  journal.hadStoredVersion = stored->has_value();
  journal.storedVersion = stored->value_or(std::string());

  // Backups, flushed file by file and folder by folder, then the journal that names them.
  int step = 0;
  const fs::path backup = BackupFolder();
  Result<void> done = Files::RemoveTree(JournalFolder());
  if (done) done = Files::CreateDirectories(backup, 0700);
  std::set<fs::path> backupFolders{backup};
  for (const std::vector<std::string>* list : {&journal.replaced, &journal.deleted})
    for (const std::string& rel : *list) {
      if (!done) break;
      const fs::path copy = backup / rel;
      done = Files::CreateDirectories(copy.parent_path(), 0700);
      if (done) done = Files::CopyFile(install / rel, copy, Files::FolderSync::Later);
      if (done) done = InstallStep(step);
      for (fs::path folder = copy.parent_path(); done && folder != JournalFolder(); folder = folder.parent_path())
        backupFolders.insert(folder);
    }
  if (done) {
    for (const fs::path& folder : backupFolders) Files::SyncFolder(folder);
    done = Files::WriteFileAtomic(JournalFile(), JsonUtility::ToJson(journal), 0600);
  }
  if (done) done = InstallStep(step);
  if (!done) {
    // Nothing of the install has changed yet.
    RemoveQuietly(JournalFolder());
    return done;
  }

  // The change itself.
  std::set<fs::path> touched;
  const auto fail = [&](const std::string& error) -> Result<void> {
    Debug::LogError(LogLine("the install failed half-way; putting the old files back: ") + error, this);
    if (Result<void> back = RollBack(journal, install); !back)
      return Fail(error + "; and the old files could not all be restored: " + back.error());
    return Fail(error);
  };
  for (const std::string& folder : journal.createdFolders) {
    if (Result<void> made = Files::CreateDirectories(install / folder, 0755); !made) return fail(made.error());
    touched.insert((install / folder).parent_path());
    if (Result<void> stepped = InstallStep(step); !stepped) return fail(stepped.error());
  }
  for (const std::string& rel : *files) {
    const fs::path from = StagedFilesFolder() / rel;
    const fs::path to = install / rel;
    // CopyFile renames a new file over the old one; a running program keeps its old file.
    if (Result<void> copied = Files::CopyFile(from, to, Files::FolderSync::Later); !copied) {
      if (!Files::IsRegularFile(to)) return fail(copied.error());
      fs::path aside = to;
      aside += kAsideSuffix;
      RemoveQuietly(aside);
      std::error_code error;
      fs::rename(to, aside, error);
      if (error) return fail("cannot replace " + to.string() + ": " + copied.error());
      if (Result<void> again = Files::CopyFile(from, to, Files::FolderSync::Later); !again)
        return fail(again.error());
      Debug::Log(LogLine("replaced a file in use ") + rel, this);
    } else {
      Debug::Log(LogLine("installed ") + rel, this);
    }
    touched.insert(to.parent_path());
    if (Result<void> stepped = InstallStep(step); !stepped) return fail(stepped.error());
  }
  for (const std::string& rel : journal.deleted) {
    std::error_code error;
    if (fs::remove(install / rel, error)) {
      Debug::Log(LogLine("deleted ") + rel, this);
    } else {
      Debug::LogWarning(LogLine("cannot delete ") + rel, this);
    }
    touched.insert((install / rel).parent_path());
    if (Result<void> stepped = InstallStep(step); !stepped) return fail(stepped.error());
  }
  for (const fs::path& folder : touched) Files::SyncFolder(folder);

  // The stored version, then the marker's removal: the commit. A journal found after it is discarded.
  if (Files::Exists(StagedVersionFile())) {
    Result<std::string> staged = Files::ReadFile(StagedVersionFile(), kMaxStoredVersionBytes);
    const std::string text = staged ? std::string(Trim(*staged)) : std::string();
    if (!staged || SplitCount(text) != 3) return fail("the staged version cannot be read");
    if (Result<void> saved = SaveStoredVersion(VersionText(ParseVersion(text))); !saved)
      return fail("cannot store the installed version: " + saved.error());
    if (Result<void> stepped = InstallStep(step); !stepped) return fail(stepped.error());
  }
  if (Result<void> unmarked = Files::RemoveTree(MarkerFile()); !unmarked) return fail(unmarked.error());
  Files::SyncFolder(StagingFolder());
  (void)InstallStep(step);
  RemoveQuietly(JournalFolder());
  (void)InstallStep(step);
  return {};
}

Result<void> ClientUpdater::RollBack(const InstallJournal& journal, const fs::path& install) {
  std::string errors;
  const auto note = [&](const std::string& error) { errors += (errors.empty() ? "" : "; ") + error; };
  std::set<fs::path> touched;
  for (const std::vector<std::string>* list : {&journal.replaced, &journal.deleted})
    for (const std::string& rel : *list) {
      Result<fs::path> target = Files::SafeJoin(install, rel);
      if (!target) {
        note(target.error());
        continue;
      }
      Result<void> restored = Files::CreateDirectories(target->parent_path(), 0755);
      if (restored) restored = Files::CopyFile(BackupFolder() / rel, *target, Files::FolderSync::Later);
      if (!restored) note(restored.error());
      touched.insert(target->parent_path());
    }
  for (const std::string& rel : journal.added) {
    Result<fs::path> target = Files::SafeJoin(install, rel);
    if (!target || !Files::IsRegularFile(*target)) continue;
    std::error_code error;
    fs::remove(*target, error);
    if (error) note("cannot remove " + target->string() + ": " + error.message());
    touched.insert(target->parent_path());
  }
  for (auto it = journal.createdFolders.rbegin(); it != journal.createdFolders.rend(); ++it) {
    Result<fs::path> folder = Files::SafeJoin(install, *it);
    std::error_code error;
    if (folder && Files::IsDirectory(*folder) && fs::is_empty(*folder, error)) fs::remove(*folder, error);
    if (folder) touched.insert(folder->parent_path());
  }
  Result<void> version = journal.hadStoredVersion
                             ? Files::WriteFileAtomic(StoredVersionFile(), journal.storedVersion, 0600)
                             : Files::RemoveTree(StoredVersionFile());
  if (!version) note(version.error());
  for (const fs::path& folder : touched) Files::SyncFolder(folder);
  if (!errors.empty()) return Fail(errors);  // the journal stays: the next start tries again
  RemoveQuietly(JournalFolder());
  Debug::Log(LogLine("the old files of the install are back."), this);
  return {};
}

void ClientUpdater::RecoverInterruptedInstall() {
  if (!Files::Exists(JournalFolder())) return;
  if (!Files::Exists(JournalFile()) || !IsInstallPending()) {
    // Killed while backing up (nothing was changed yet), or after the commit.
    RemoveQuietly(JournalFolder());
    return;
  }
  Debug::LogWarning(LogLine("an install was interrupted; putting the old files back."), this);
  Result<std::string> text = Files::ReadFile(JournalFile(), kMaxManifestBytes);
  std::optional<InstallJournal> journal;
  try {
    if (text) journal = JsonUtility::FromJson<InstallJournal>(*text);
  } catch (const std::exception& error) {
    Debug::LogError(LogLine("the install journal cannot be read: ") + error.what(), this);
  }
  Result<fs::path> install = CheckedInstallFolder();
  if (!journal || !install) {
    Debug::LogError(LogLine("the interrupted install cannot be rolled back"), this);
    return;
  }
  if (Result<void> back = RollBack(*journal, *install); !back)
    Debug::LogError(LogLine("the interrupted install cannot be rolled back: ") + back.error(), this);
}

Result<void> ClientUpdater::SaveStoredVersion(std::string_view text) {
  Result<void> written = Files::WriteFileAtomic(StoredVersionFile(), std::string(text) + "\n", 0600);
  if (written) Debug::Log(LogLine("stored the installed version ") + std::string(text));
  return written;
}

}  // namespace tessivane::startup
