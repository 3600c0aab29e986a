#pragma once
// ClientUpdater: the start-up scene's updater. Asks the server whether to skip updating, cleans what
// an earlier install left, finishes a pending install, or compares the client's version with the
// server's signed version information, plans full, minor and patch packages, downloads and verifies
// them, stages the new files and restarts the client, which installs them at its next start.
//
// Edge cases, and what is unsafe:
// - The version information is trusted only with a valid Ed25519 signature (fetched beside it) by
//   the release key of the configuration asset; each package must match the size and SHA-256 it
//   names before it is opened. Over anything but loopback the server must be https.
// - Archive entries and manifest paths resolve under their folders through the engine's checked
//   join; chained packages patch against what the staging folder already holds; deletions are
//   staged as a list and carried out with the install; every file lands through a temporary name.
// - The release key of the fixtures (its private half is public) is trusted only against a server
//   on this machine; without a release key updates are off.
// - The plan never goes below the newest of the application's and the stored version, nor below the
//   highest version whose signed information was accepted before (kept in a file): an older signed
//   version information is a replay. A server behind the client is logged and sign-in follows.
// - The version information and each package have an overall time limit on the player's clock
//   (a package's from its signed size), besides the transfer's stall rule.
// - Completion is journalled: every target path is checked first, each file it replaces or deletes
//   is copied to the journal's backup folder before the first change, and a failure (or, at the next
//   start, a journal left by a kill) restores them; the staging stays for another attempt.
// - The install folder is never the file-system root nor a folder without the data folder in it.
// - The stored version is written from three integers; a marker that cannot be removed after an
//   install stops the client from restarting again.
// - A failed step removes what it staged, the work folder and the package file included.
// - The file work of the staging phase (verifying, extracting and applying each package, flushing
//   the staged files) runs as engine background jobs, so the frame and the status dots go on; the
//   jobs take and give plain data, and their log lines are written when they end.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Result.h"
#include "engine/platform/ZipArchive.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"
#include "tessivane/startup/UpdateRecords.h"
#include "tessivane/startup/UpdaterTexts.h"

namespace tessivane::startup {

struct ParsedVersion {
  int major = 0;
  int minor = 0;
  int patch = 0;
  auto operator<=>(const ParsedVersion&) const = default;
};

class ClientUpdater : public engine::MonoBehaviour {
 public:
  std::string localVersion;
  std::string nextScene{kNextSceneDefault};
  float upToDateDelay = 2.0f;
  engine::Ref<engine::Transform> progressMarker;
  engine::Ref<engine::RichText> statusLabel;
  engine::Ref<engine::RichText> versionLabel;
  std::string skipScene{kSkipSceneDefault};
  UpdaterState state = UpdaterState::Idle;
  std::optional<VersionInfo> versionInfo;
  int localMajor = 0;
  int localMinor = 0;
  int localPatch = 0;
  std::vector<UpdateEntry> downloads;
  int currentIndex = 0;
  int downloadCount = 0;
  engine::Coroutine dotsRoutine;

  // How processes are started; tests put a recorder here.
  using ProcessStarter = std::function<engine::Result<void>(const std::filesystem::path& program,
                                                            const std::vector<std::string>& arguments,
                                                            const std::filesystem::path& workingFolder)>;
  static ProcessStarter startProcess;
  // Bounds on what one package may unpack to.
  static inline engine::ZipLimits packageLimits{};
  static void ResetProcessStarter();
  // For tests: called after each file-system step of an install's completion with the step's number
  // (from 1); a failure fails that step, and a throw stops the completion where it is, as a kill would.
  static inline std::function<engine::Result<void>(int step)> installStepHook;
  // For tests: called on the worker at the start of each package's extraction job (a test holds it
  // on a latch to see the frame go on meanwhile).
  static inline std::function<void()> packageWorkHook;

  // Log lines of work done off the frame, written on the main thread once it ends.
  struct WorkLog {
    std::vector<std::pair<engine::LogType, std::string>> lines;
    void Log(std::string text) { lines.emplace_back(engine::LogType::Log, std::move(text)); }
    void Error(std::string text) { lines.emplace_back(engine::LogType::Error, std::move(text)); }
    void WriteTo(const engine::Object* context) const;
  };

  void Start() override;

  // --- folders and files ---
  static std::filesystem::path InstallFolder();
  // The install folder when it may be written: not the file-system root, and holding the data folder.
  static engine::Result<std::filesystem::path> CheckedInstallFolder();
  static std::filesystem::path AcceptedVersionFile();
  static std::filesystem::path JournalFolder();
  static std::filesystem::path JournalFile();
  static std::filesystem::path BackupFolder();
  static std::filesystem::path RestartScriptPath();
  static std::filesystem::path StoredVersionFile();
  static std::filesystem::path StagingFolder();
  static std::filesystem::path StagedFilesFolder();
  static std::filesystem::path MarkerFile();
  static std::filesystem::path StagedVersionFile();
  static std::filesystem::path StagedDeletesFile();
  static std::filesystem::path PackageFile(int index);
  static std::filesystem::path WorkFolder(int index);

  // --- server addresses (empty, with an error, without a configuration) ---
  static std::string SkipCheckUrl();
  static std::string VersionInfoUrl();
  static std::string PackageBaseUrl();
  static std::string FullPackageBaseUrl();
  // https, or http to a loopback host.
  static bool IsTrustedTransport(std::string_view url);
  // http or https to a loopback host.
  static bool IsLoopbackAddress(std::string_view url);
  // The configured release key if it may be trusted for `versionUrl`; an error saying why not.
  static engine::Result<std::string> TrustedReleaseKey(std::string_view versionUrl);

  // --- start-up ---
  engine::Task CheckServer();
  void BeginUpdate();
  void CleanLeftovers();
  static void DeleteMatchingFiles(const std::filesystem::path& folder, int depth = 0);
  void DeleteRestartScript();
  static bool IsInstallPending();
  void ReadStoredVersion();

  // --- versions ---
  static ParsedVersion ParseVersion(std::string_view text);
  static bool IsNewerVersion(std::string_view a, std::string_view b);
  static std::string VersionText(const ParsedVersion& version);
  // The highest version accepted before (0.0.0 when none is kept).
  static ParsedVersion ReadAcceptedVersion();

  // --- check and plan ---
  engine::Task RunUpdate();
  engine::Task FetchVersionInfo();
  // The version information's text if its signature holds for the configured release key.
  static engine::Result<VersionInfo> ReadSignedVersionInfo(std::string_view text, std::string_view signatureHex);
  void BuildDownloadList();
  const FullPackageInfo* FindFullPackage() const;

  // --- progress ---
  void SetProgress(float value);
  engine::Task AnimateProgress(float from, float to, float duration, std::string text);
  engine::Task ShowCannotUpdate();
  engine::Task ShowUpToDate();
  engine::Task ShowUpdatesOff();
  engine::Task ShowFailure(std::string text);
  void LoadNextScene();
  void SetStatus(std::string_view text);

  // --- install chain ---
  engine::Task InstallAll();
  engine::Task DownloadPackage(UpdateEntry* entry);
  engine::Task ExtractPackage(UpdateEntry* entry, std::filesystem::path target);
  engine::Task AnimateStatusDots(int current, int total);
  engine::Task FailStaging(std::string text);
  // Builds the package's files into `target` (the staged files folder), patching against `install`
  // (the checked install folder); deletions are kept in `deletes`. Plain data only: it runs off the
  // frame.
  static engine::Result<void> ApplyManifest(const std::filesystem::path& work, const std::filesystem::path& target,
                                            const std::filesystem::path& manifest,
                                            const engine::Result<std::filesystem::path>& install,
                                            std::unordered_set<std::string>& deletes, WorkLog& log);
  static std::string ComputeSha256(std::span<const std::uint8_t> bytes);
  static engine::Result<void> CopyTree(const std::filesystem::path& source, const std::filesystem::path& target,
                                       std::unordered_set<std::string>& deletes);
  engine::Task FinishPendingInstall();
  // Installs the staged files over `install` under a journal; on failure everything is put back.
  engine::Result<void> CompleteInstall(const std::filesystem::path& install);
  // Restores what a journal records, then removes it.
  engine::Result<void> RollBack(const InstallJournal& journal, const std::filesystem::path& install);
  // At start: a journal left by an interrupted completion is rolled back (marker present) or, once
  // the completion had committed, removed.
  void RecoverInterruptedInstall();
  static engine::Result<void> SaveStoredVersion(std::string_view text);

  // --- restart ---
  void RestartClient();
  static std::optional<std::filesystem::path> ResolveExecutablePath();
  engine::Task QuitAfter(float seconds);

  // Relative paths the staged packages delete (kept across the packages of one plan; a manifest of
  // tens of thousands of entries looks each up as it goes).
  std::unordered_set<std::string> stagedDeletes;

 private:
  engine::Result<void> InstallStep(int& step);
  // Waits for a sent request within `seconds` of the player's clock; aborts it when they pass.
  // Removes a package's work folder and file off the frame; failures are warnings.
  engine::Task CleanUpPackage(std::filesystem::path work, std::filesystem::path package);
  engine::Task AwaitWithin(engine::WebRequest* request, float seconds, bool* timedOut);
};

}  // namespace tessivane::startup
