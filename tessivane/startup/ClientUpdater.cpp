/*
 * Decides at start-up whether the client is current, then hands the packages it lacks to the
 * install chain or goes on to the next scene. Control runs from Start through CheckServer and
 * BeginUpdate to RunUpdate, which awaits FetchVersionInfo and then calls BuildDownloadList. These
 * last two return no result: they report through the shared members state, versionInfo and
 * downloads, which are to be read only after the step that fills them. BeginUpdate must set the
 * local version numbers before RunUpdate starts. The static path functions give one layout of
 * files under the persistent data, temporary cache and install folders.
 */
#include "tessivane/startup/ClientUpdater.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <system_error>
#include <utility>

#include "engine/json/JsonError.h"
#include "engine/json/JsonUtility.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/platform/Process.h"
#include "engine/platform/Sha256.h"
#include "engine/platform/Signature.h"
#include "engine/platform/TextTools.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/startup/UpdateProtocol.h"

namespace tessivane::startup {

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Empty parts are kept, so callers can check the shape by the count: "1.2" gives two parts, "1..3"
// gives three with an empty middle one, and an empty text gives one empty part. The parts are
// views into the argument, which must outlive them.
std::vector<std::string_view> SplitDots(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t dot = text.find('.');
    parts.push_back(text.substr(0, dot));
    if (dot == std::string_view::npos) return parts;
    text.remove_prefix(dot + 1);
  }
}

// A decimal integer with surrounding blanks and a sign allowed; an error text otherwise.
Result<int> ParseInteger(std::string_view text) {
  // The sign is taken off by hand because from_chars accepts no leading plus.
  std::string_view digits = Trim(text);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  long long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops quietly at the first character it cannot use, so "3b" would read as 3;
  // comparing the end pointer with the end of the text is what refuses it.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    return Fail("'" + std::string(text) + "' is not an integer");
  if (negative) value = -value;
  // The check is made on the wider type, before narrowing: -2147483648 passes and 2147483648 is
  // refused instead of wrapping round.
  if (value < INT32_MIN || value > INT32_MAX) return Fail("'" + std::string(text) + "' is out of range");
  return static_cast<int>(value);
}

// An address that cannot be built becomes an empty string, which IsTrustedTransport refuses;
// CheckServer and FetchVersionInfo therefore need no separate test for a missing configuration.
std::string Address(std::string_view path) { return core::ApiConfig::Url(path).value_or(std::string()); }

std::string OneDecimalSeconds(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f seconds", static_cast<double>(seconds));
  return text;
}

}  // namespace

// --- folders and files ---

fs::path ClientUpdater::InstallFolder() {
  fs::path install = fs::absolute(fs::path(Application::dataPath()) / kInstallRelativePath).lexically_normal();
  // "a/b/.." normalises to "a/": the folder is named without its trailing separator.
  if (!install.has_filename() && install != install.root_path()) install = install.parent_path();
  return install;
}
// Guards the places that write to or delete from the install folder. Either of two proofs is
// enough: the data folder lies directly in it, or the running executable does.
Result<fs::path> ClientUpdater::CheckedInstallFolder() {
  fs::path data = fs::absolute(fs::path(Application::dataPath())).lexically_normal();
  // A trailing separator must go first: parent_path of "/g/data/" is "/g/data", not "/g", and the
  // comparison with the install folder would fail.
  if (!data.has_filename()) data = data.parent_path();
  const fs::path install = InstallFolder();
  if (install.empty() || install == install.root_path() || data == data.root_path())
    return Fail("the install folder would be the file-system root (data folder " + data.string() + ")");
  // It holds the client: the data folder, or else this very executable.
  std::error_code error;
  if (data.parent_path() == install && fs::is_directory(fs::status(data, error)) && !error) return install;
  if (Result<fs::path> own = Process::CurrentExecutablePath(); own) {
    // Here both sides have their links resolved, so an executable started through a linked folder
    // still matches. The error code is tested after each call, since the second call reuses it.
    const fs::path folder = fs::weakly_canonical(own->parent_path(), error);
    if (!error && folder == fs::weakly_canonical(install, error) && !error) return install;
  }
  return Fail("the install folder " + install.string() + " holds neither the data folder " + data.string() +
              " nor this executable");
}
fs::path ClientUpdater::AcceptedVersionFile() {
  return fs::path(Application::persistentDataPath()) / kAcceptedVersionFileName;
}
fs::path ClientUpdater::JournalFolder() { return fs::path(Application::temporaryCachePath()) / kJournalFolderName; }
fs::path ClientUpdater::JournalFile() { return JournalFolder() / kJournalFileName; }
fs::path ClientUpdater::BackupFolder() { return JournalFolder() / kBackupFolderName; }
fs::path ClientUpdater::RestartScriptPath() { return InstallFolder() / kRestartScriptName; }
fs::path ClientUpdater::StoredVersionFile() {
  return fs::path(Application::persistentDataPath()) / kStoredVersionFileName;
}
fs::path ClientUpdater::StagingFolder() { return fs::path(Application::persistentDataPath()) / kStagingFolderName; }
fs::path ClientUpdater::StagedFilesFolder() { return StagingFolder() / kStagedFilesFolderName; }
// The marker lies inside the staging folder, so removing that whole folder also ends the pending
// state that IsInstallPending reports.
fs::path ClientUpdater::MarkerFile() { return StagingFolder() / kMarkerFileName; }
fs::path ClientUpdater::StagedVersionFile() { return StagingFolder() / kStagedVersionFileName; }
fs::path ClientUpdater::StagedDeletesFile() { return StagingFolder() / kStagedDeletesFileName; }
// The index goes into the name, so the packages of one plan don't overwrite each other; WorkFolder
// does the same for the unpacked files.
fs::path ClientUpdater::PackageFile(int index) {
  return fs::path(Application::temporaryCachePath()) / core::FillPlaceholder(kPackageFilePattern, index);
}
fs::path ClientUpdater::WorkFolder(int index) {
  return fs::path(Application::temporaryCachePath()) / core::FillPlaceholder(kWorkFolderPattern, index);
}

std::string ClientUpdater::SkipCheckUrl() { return Address(protocol::kSkipCheckPath); }
std::string ClientUpdater::VersionInfoUrl() { return Address(protocol::kVersionInfoPath); }
std::string ClientUpdater::PackageBaseUrl() { return Address(protocol::kPackageBasePath); }
std::string ClientUpdater::FullPackageBaseUrl() { return Address(protocol::kFullPackageBasePath); }

// Reduces the address to its bare host by text alone, without a name lookup. For
// "localhost:8080/x" after the scheme, the first cut leaves "localhost:8080" and the second
// "localhost".
bool ClientUpdater::IsLoopbackAddress(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("https://")) {
    rest = url.substr(8);
  } else if (url.starts_with("http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  // The cut comes before the host tests so that a loopback name in the path, query or fragment has
  // no effect.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  // What stands before '@' is user information, not the host: "localhost:80@other" would otherwise
  // be cut at the colon and pass as localhost.
  if (rest.find('@') != std::string_view::npos) return false;
  std::string_view host = rest;
  if (host.starts_with("[")) {
    // An IPv6 host holds colons itself, so it is cut after its bracket, not at the first colon.
    // Without a closing bracket, find gives npos, adding 1 wraps to 0, and the empty host matches
    // nothing.
    host = host.substr(0, host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  // The match is exact: other addresses of the 127 range and names in capitals don't count as
  // loopback.
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

bool ClientUpdater::IsTrustedTransport(std::string_view url) {
  // The scheme is 8 characters long, so an address that is nothing but the scheme is refused.
  if (url.starts_with("https://")) return url.size() > 8;
  return url.starts_with("http://") && IsLoopbackAddress(url);
}

// RunUpdate asks first, to tell "updates off" from a failed check; ReadSignedVersionInfo asks
// again, so it can't verify against a key that this rule refuses.
Result<std::string> ClientUpdater::TrustedReleaseKey(std::string_view versionUrl) {
  core::ApiConfig* config = core::ApiConfig::Instance();
  const std::string key(Trim(config ? config->releaseKey : std::string()));
  if (key.empty()) return Fail("no release key is configured; updates are off");
  // Lower case serves the comparison only, so the test key is recognised however it is written;
  // the key is returned as configured.
  const std::string lower = AsciiLower(key);
  if (lower == kFixtureReleaseKey && !IsLoopbackAddress(versionUrl))
    return Fail(
        "the configured release key is the public test key; it is trusted only against a server on "
        "this machine, not " +
        std::string(versionUrl) + "; updates are off");
  return key;
}

// --- start-up ---

void ClientUpdater::Start() { StartCoroutine(CheckServer()); }

// Skipping needs a positive answer: a successful request whose reply parses and has skipUpdate
// equal to 1. A refused address, a failed request, an empty reply or an unreadable one all lead to
// BeginUpdate.
Task ClientUpdater::CheckServer() {
  bool skip = false;
  if (const std::string url = SkipCheckUrl(); !IsTrustedTransport(url)) {
    Debug::LogWarning(LogLine("the skip query goes only over https or to this machine; not asked of ") + url, this);
  } else {
    WebRequest request = WebRequest::Get(url);
    WebRequestAsyncOperation sent = request.SendWebRequest();
    co_await sent;
    if (request.result() == WebRequestResult::Success) {
      try {
        std::optional<VersionCheckReply> reply = JsonUtility::FromJson<VersionCheckReply>(
            request.downloadHandler()->text());
        skip = reply && reply->skipUpdate == 1;
      } catch (const std::exception& error) {
        // Unreadable: not a skip; updating goes on.
        Debug::LogWarning(LogLine("the skip reply cannot be read: ") + error.what(), this);
      }
    }
    request.Dispose();
  }
  if (skip) {
    Debug::Log(LogLine("the server says to skip updating; loading ") + skipScene, this);
    SceneManager::LoadScene(skipScene);
    co_return;
  }
  BeginUpdate();
}

// The order matters. The install folder is checked before the steps that delete in it, an
// interrupted install is recovered before the marker is tested, and a pending install is finished
// in place of a new check.
void ClientUpdater::BeginUpdate() {
  localVersion = Application::version();
  if (Result<fs::path> install = CheckedInstallFolder(); !install) {
    Debug::LogError(LogLine("updates are off: ") + install.error(), this);
    StartCoroutine(ShowUpdatesOff());
    return;
  }
  CleanLeftovers();
  DeleteRestartScript();
  // Must come before the marker test: an install that was cut short is first put back, and the
  // marker then starts another attempt on files in a known state.
  RecoverInterruptedInstall();
  if (IsInstallPending()) {
    StartCoroutine(FinishPendingInstall());
    return;
  }
  // May replace localVersion with the stored one, so parsing and the label have to follow it.
  ReadStoredVersion();
  const ParsedVersion parsed = ParseVersion(localVersion);
  localMajor = parsed.major;
  localMinor = parsed.minor;
  localPatch = parsed.patch;
  if (versionLabel) versionLabel->SetText(std::string(kVersionLabelPrefix) + localVersion);
  StartCoroutine(RunUpdate());
}

// Clean-up is a courtesy and must not stop the start: directory iteration throws on a folder it
// cannot read, and the catch turns that, like a refused install folder, into a warning. The walk
// ends there and the remaining leftovers wait for a later start.
void ClientUpdater::CleanLeftovers() {
  try {
    Result<fs::path> install = CheckedInstallFolder();
    if (!install) throw std::runtime_error(install.error());
    DeleteMatchingFiles(*install);
    Debug::Log(LogLine("leftovers of earlier installs cleaned."), this);
  } catch (const std::exception& error) {
    Debug::LogWarning(LogLine("clean-up stopped: ") + error.what(), this);
  }
}

// Deletes regular files with the aside suffix, in this folder first and then in its subfolders.
// The skip rule for folder names holds at every depth. Folders past the depth limit are left alone
// without a message.
void ClientUpdater::DeleteMatchingFiles(const fs::path& folder, int depth) {
  if (depth > static_cast<int>(Files::kMaxRelativePathSegments)) return;
  // Subfolders are collected and visited after the loop, so no directory iterator stays open
  // during the recursion.
  std::vector<fs::path> folders;
  // Entries are read as they are (never through a link), so the walk stays inside `folder`.
  for (const fs::directory_entry& item : fs::directory_iterator(folder)) {
    const fs::file_status status = item.symlink_status();
    const std::string name = item.path().filename().string();
    if (fs::is_regular_file(status) && name.ends_with(kAsideSuffix)) {
      std::error_code ignored;
      // A file that cannot be removed, for example because it is still in use, is left without a
      // message; the next clean-up tries it again.
      if (fs::remove(item.path(), ignored)) Debug::Log(LogLine("deleted leftover ") + name);
    } else if (fs::is_directory(status)) {
      // Links are never followed: a link to a folder is neither a folder here nor cleaned through.
      if (name.starts_with(kCleanupSkipPrefix) || name == kStagingFolderName) continue;
      folders.push_back(item.path());
    }
  }
  for (const fs::path& sub : folders) DeleteMatchingFiles(sub, depth + 1);
}

void ClientUpdater::DeleteRestartScript() {
  const fs::path script = RestartScriptPath();
  if (!Files::Exists(script)) return;
  if (Result<void> removed = Files::RemoveTree(script); removed) {
    Debug::Log(LogLine("deleted the restart script."), this);
  } else {
    Debug::LogWarning(LogLine("cannot delete the restart script: ") + removed.error(), this);
  }
}

// The marker's presence alone decides; its content is not looked at here.
bool ClientUpdater::IsInstallPending() { return Files::Exists(MarkerFile()); }

// Raises localVersion to the stored version when that is newer than the application's own. With
// application 1.2.0 and stored 1.2.3 the client counts as 1.2.3; once the application itself is
// 1.3.0, the stored 1.2.3 is out of date and its file is removed. Text without exactly three parts
// is ignored and its file stays. Relies on localVersion already holding the application's version.
void ClientUpdater::ReadStoredVersion() {
  try {
    const fs::path file = StoredVersionFile();
    if (Files::Exists(file)) {
      Result<std::string> read = Files::ReadFile(file, kMaxStoredVersionBytes);
      // Thrown only to share the handler below, which warns and keeps the application's version.
      if (!read) throw std::runtime_error(read.error());
      const std::string stored(Trim(*read));
      if (!stored.empty() && SplitDots(stored).size() == 3) {
        if (IsNewerVersion(stored, localVersion)) {
          localVersion = stored;
          Debug::Log(LogLine("installed version from the stored file: ") + stored, this);
          return;
        }
        (void)Files::RemoveTree(file);
        Debug::Log(LogLine("stored version is not newer; file removed: ") + stored, this);
      }
    }
  } catch (const std::exception& error) {
    Debug::LogWarning(LogLine("cannot read the stored version: ") + error.what(), this);
  }
  Debug::Log(LogLine("local version ") + localVersion, this);
}

// --- versions ---

ParsedVersion ClientUpdater::ParseVersion(std::string_view text) {
  // Starts as 0.0.0 and fills in from the left. Fewer than three parts give 0.0.0 without a
  // message, and parts after the third are ignored. A part that is no integer logs an error and
  // keeps what came before it: "2.x.5" gives 2.0.0.
  ParsedVersion version;
  const std::vector<std::string_view> parts = SplitDots(text);
  if (parts.size() < 3) return version;
  int* targets[] = {&version.major, &version.minor, &version.patch};
  for (int i = 0; i < 3; ++i) {
    Result<int> value = ParseInteger(parts[i]);
    if (!value) {
      Debug::LogError(LogLine("cannot read the version '") + std::string(text) + "': " + value.error());
      return version;
    }
    *targets[i] = *value;
  }
  return version;
}

// Compares numbers, not text, so 1.10.0 is newer than 1.9.9. Equal versions are not newer, which
// lets ReadStoredVersion drop a stored version that the application has caught up with.
bool ClientUpdater::IsNewerVersion(std::string_view a, std::string_view b) {
  const ParsedVersion x = ParseVersion(a);
  const ParsedVersion y = ParseVersion(b);
  if (x.major != y.major) return x.major > y.major;
  if (x.minor != y.minor) return x.minor > y.minor;
  return x.patch > y.patch;
}

std::string ClientUpdater::VersionText(const ParsedVersion& version) {
  return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.patch);
}

// No file is the normal first case and gives 0.0.0 silently; a file that cannot be read or lacks
// three parts gives the same with a warning.
ParsedVersion ClientUpdater::ReadAcceptedVersion() {
  const fs::path file = AcceptedVersionFile();
  if (!Files::Exists(file)) return {};
  Result<std::string> read = Files::ReadFile(file, kMaxStoredVersionBytes);
  const std::string text(read ? Trim(*read) : std::string_view());
  if (!read || SplitDots(text).size() != 3) {
    Debug::LogWarning(LogLine("the accepted version cannot be read: ") + (read ? text : read.error()));
    return {};
  }
  return ParseVersion(text);
}

// --- check and plan ---

Task ClientUpdater::RunUpdate() {
  // Tested before any version request: without a usable key nothing fetched could be verified, and
  // the player sees that updates are off instead of an error.
  if (Result<std::string> key = TrustedReleaseKey(VersionInfoUrl()); !key) {
    Debug::LogWarning(LogLine(key.error()), this);
    Task off = ShowUpdatesOff();
    co_await std::move(off);
    co_return;
  }
  Task starting = AnimateProgress(0.0f, 0.3f, 0.5f, std::string(kStartingText));
  co_await std::move(starting);
  Task fetch = FetchVersionInfo();
  co_await std::move(fetch);
  // FetchVersionInfo reports only through state. Past this test versionInfo is set, which the
  // dereferences below depend on.
  if (state == UpdaterState::Failed) {
    Task cannot = ShowCannotUpdate();
    co_await std::move(cannot);
    // ShowCannotUpdate and ShowUpToDate only show and wait, so their caller loads the next scene.
    // ShowUpdatesOff and ShowFailure load it themselves; calling this after them would load it
    // twice.
    LoadNextScene();
    co_return;
  }
  const ParsedVersion local{localMajor, localMinor, localPatch};
  const ParsedVersion server{versionInfo->major, versionInfo->minor, versionInfo->patch};
  const ParsedVersion accepted = ReadAcceptedVersion();
  // The accepted version can be above the local one when an update was accepted but not installed.
  // With local 1.4.0 and accepted 1.5.0, a server at 1.3.9 is logged and start-up goes on as up to
  // date, 1.4.5 is refused as a replay, and 1.5.0 is planned.
  if (server < local) {
    Debug::LogWarning(LogLine("the server's version ") + VersionText(server) + " is older than this client's " +
                          VersionText(local) + "; not updating",
                      this);
  } else if (server < accepted) {
    Debug::LogError(LogLine("the server's version ") + VersionText(server) +
                        " is older than the version information accepted before (" + VersionText(accepted) +
                        "); refused as a replay",
                    this);
    state = UpdaterState::Failed;
    Task cannot = ShowCannotUpdate();
    co_await std::move(cannot);
    LoadNextScene();
    co_return;
  } else {
    BuildDownloadList();
    // The plan fails only when the major version changes and no full package starts from the local
    // one.
    if (state == UpdaterState::Failed) {
      Task failed = ShowFailure(std::string(kNoFullPackageText));
      co_await std::move(failed);
      co_return;
    }
  }
  if (!downloads.empty()) {
    // Written before the first download, so an install that fails later still leaves the floor
    // raised. The file is only ever raised here, and if it can't be written the update stops,
    // because a later replay could not be recognised.
    if (accepted < server) {
      if (Result<void> kept = Files::WriteFileAtomic(AcceptedVersionFile(), VersionText(server) + "\n", 0600);
          !kept) {
        Debug::LogError(LogLine("cannot keep the accepted version: ") + kept.error(), this);
        state = UpdaterState::Failed;
        Task failed = ShowFailure(std::string(kApplyFailedText));
        co_await std::move(failed);
        co_return;
      }
    }
    Task install = InstallAll();
    co_await std::move(install);
    co_return;
  }
  Task upToDate = ShowUpToDate();
  co_await std::move(upToDate);
  LoadNextScene();
}

Result<VersionInfo> ClientUpdater::ReadSignedVersionInfo(std::string_view text, std::string_view signatureHex) {
  Result<std::string> key = TrustedReleaseKey(VersionInfoUrl());
  if (!key) return Fail(key.error());
  // The signature covers the text byte for byte, so the text goes in untrimmed while blanks around
  // the signature are dropped. Verifying comes before parsing, so the JSON reader gets only signed
  // text.
  if (!Ed25519::Verify(*key, text, Trim(signatureHex)))
    return Fail("the version information is not signed by the release key");
  std::optional<VersionInfo> info = JsonUtility::FromJson<VersionInfo>(text);
  if (!info) return Fail("the version information is empty");
  return std::move(*info);
}

// Fetches the version information and then its signature, one after the other. Each way out that
// fails sets state to Failed, and versionInfo is filled only once the signature holds.
Task ClientUpdater::FetchVersionInfo() {
  state = UpdaterState::Checking;
  // Started without being awaited: the bar moves on its own clock of 1.5 seconds beside the
  // requests and says nothing about their real progress.
  StartCoroutine(AnimateProgress(0.3f, 1.0f, 1.5f, std::string(kCheckingText)));
  const std::string url = VersionInfoUrl();
  if (!IsTrustedTransport(url)) {
    Debug::LogWarning(LogLine("updates are fetched only over https or from this machine; not from ") + url, this);
    state = UpdaterState::Failed;
    co_return;
  }
  const std::string limit = OneDecimalSeconds(kVersionInfoTimeLimitSeconds);
  bool timedOut = false;
  WebRequest request = WebRequest::Get(url);
  // The handler bounds the reply's size, which matters because the reply is not verified until it
  // has arrived in full.
  request.SetDownloadHandler(std::make_unique<DownloadHandlerBuffer>(kMaxVersionInfoBytes));
  (void)request.SendWebRequest();
  // The request and the flag are passed by address. Both live in this coroutine's frame, which
  // stays alive while it awaits.
  Task waited = AwaitWithin(&request, kVersionInfoTimeLimitSeconds, &timedOut);
  co_await std::move(waited);
  // Tested before the result, so that an aborted request is reported as late and not as a general
  // failure.
  if (timedOut) {
    Debug::LogWarning(LogLine("version check failed: the version information did not arrive within ") + limit,
                      this);
    state = UpdaterState::Failed;
    co_return;
  }
  if (request.result() != WebRequestResult::Success) {
    Debug::LogWarning(LogLine("version check failed: ") + request.error(), this);
    state = UpdaterState::Failed;
    co_return;
  }
  WebRequest signatureRequest = WebRequest::Get(url + std::string(protocol::kSignatureSuffix));
  // An Ed25519 signature in hex is 128 characters, so a small limit leaves ample room.
  signatureRequest.SetDownloadHandler(std::make_unique<DownloadHandlerBuffer>(4096));
  (void)signatureRequest.SendWebRequest();
  // The signature gets a full time limit of its own, so the two waits together can last twice the
  // limit. AwaitWithin clears the flag, which allows its reuse.
  Task signatureWaited = AwaitWithin(&signatureRequest, kVersionInfoTimeLimitSeconds, &timedOut);
  co_await std::move(signatureWaited);
  if (timedOut) {
    Debug::LogError(LogLine("the signature of the version information did not arrive within ") + limit, this);
    state = UpdaterState::Failed;
    co_return;
  }
  if (signatureRequest.result() != WebRequestResult::Success) {
    Debug::LogError(LogLine("the version information has no signature: ") + signatureRequest.error(), this);
    state = UpdaterState::Failed;
    co_return;
  }
  // Parsing can throw as well as return an error, so a refusal is thrown too and both end in the
  // one handler, which clears versionInfo.
  try {
    Result<VersionInfo> info = ReadSignedVersionInfo(request.downloadHandler()->text(),
                                                     signatureRequest.downloadHandler()->text());
    if (!info) throw std::runtime_error(info.error());
    versionInfo = std::move(*info);
    Debug::Log(LogLine("local version ") + localVersion + ", server version " + versionInfo->version, this);
    Debug::Log(LogLine(core::FillPlaceholders("local {}.{}.{}, server {}.{}.{}",
                                              {std::to_string(localMajor), std::to_string(localMinor),
                                               std::to_string(localPatch), std::to_string(versionInfo->major),
                                               std::to_string(versionInfo->minor),
                                               std::to_string(versionInfo->patch)})),
               this);
  } catch (const std::exception& error) {
    Debug::LogError(LogLine("version information refused: ") + error.what(), this);
    versionInfo.reset();
    state = UpdaterState::Failed;
  }
}

// Plans in the order full, minor, patch, each building on the one before. From 1.4.2, a server at
// 1.4.6 needs the patch alone, 1.5.0 the minor package alone, 2.0.0 the full package alone, and
// 2.3.1 all three. Equal versions leave the list empty, which RunUpdate takes as up to date.
void ClientUpdater::BuildDownloadList() {
  downloads.clear();
  const VersionInfo& server = *versionInfo;
  Debug::Log(LogLine(core::FillPlaceholders("planning from {}.{}.{} to {}.{}.{}",
                                            {std::to_string(localMajor), std::to_string(localMinor),
                                             std::to_string(localPatch), std::to_string(server.major),
                                             std::to_string(server.minor), std::to_string(server.patch)})),
             this);
  // The record is a generic parameter because full packages and the minor and patch packages are
  // listed as different types with the same field names.
  auto add = [&](std::string_view kind, const std::string& base, const auto& record) {
    downloads.push_back(UpdateEntry{
        std::string(kind), base + record.path, record.sizeMb, record.label, {}, record.size, record.sha256});
    Debug::Log(LogLine("planned ") + std::string(kind) + ": " + record.path, this);
  };
  // Inequality is enough: RunUpdate plans only when the server is not below the local version, so
  // a different major version is a higher one.
  if (server.major != localMajor) {
    const FullPackageInfo* full = FindFullPackage();
    if (!full) {
      Debug::LogError(LogLine(core::FillPlaceholders("no full package from major version {} to {}",
                                                     {std::to_string(localMajor), std::to_string(server.major)})),
                      this);
      state = UpdaterState::Failed;
      return;
    }
    add(kFullKind, FullPackageBaseUrl(), *full);
  }
  const bool sameMajor = server.major == localMajor;
  // A full package leaves the client at x.0.0, so the old minor number no longer counts.
  const int effectiveMinor = sameMajor ? localMinor : 0;
  const bool minorPlanned = effectiveMinor != server.minor;
  if (minorPlanned) add(kMinorKind, PackageBaseUrl(), server.minorPackage);
  // After a full or minor package the client counts as x.y.0: a patch package follows only when the
  // server's patch is not 0 (the old patch number says nothing about the new minor version).
  const int effectivePatch = (sameMajor && !minorPlanned) ? localPatch : 0;
  if (effectivePatch != server.patch) add(kPatchKind, PackageBaseUrl(), server.patchPackage);
  downloadCount = static_cast<int>(downloads.size());
  Debug::Log(LogLine(core::FillPlaceholder("{} packages planned", downloadCount)), this);
}

// Two passes, so that a record for exactly this upgrade wins over an earlier one that shares only
// the starting version. From 1 to 3 with records 1 to 2 and 1 to 3, the second is chosen. The
// pointer leads into versionInfo and is valid only until that is replaced or reset.
const FullPackageInfo* ClientUpdater::FindFullPackage() const {
  const std::vector<FullPackageInfo>& records = versionInfo->fullPackages;
  for (const FullPackageInfo& record : records)
    if (record.fromMajor == localMajor && record.toMajor == versionInfo->major) {
      Debug::Log(LogLine("full package for this upgrade: ") + record.path, this);
      return &record;
    }
  for (const FullPackageInfo& record : records)
    if (record.fromMajor == localMajor) {
      Debug::Log(LogLine("full package from this major version: ") + record.path, this);
      return &record;
    }
  return nullptr;
}

// --- progress ---

void ClientUpdater::SetProgress(float value) {
  if (!progressMarker) return;
  // Progress from 0 to 1 maps to a height from 0 to 4.45, so 0.5 puts the marker at 2.225; values
  // outside the range stop at the ends.
  progressMarker->SetLocalPosition(Vector3(0, 4.45f * std::clamp(value, 0.0f, 1.0f), 0));
}

void ClientUpdater::SetStatus(std::string_view text) {
  if (statusLabel) statusLabel->SetText(std::string(text));
}

// The text is taken by value because the coroutine can outlive the caller's argument. From 0 to
// 0.3 over 0.5 seconds, the bar stands at 0.15 after 0.25 seconds. A duration of 0 skips the loop,
// and with it the division, and sets the end value at once.
Task ClientUpdater::AnimateProgress(float from, float to, float duration, std::string text) {
  SetStatus(text);
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += Time::deltaTime();
    SetProgress(from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
    co_await NextFrame{};
  }
  SetProgress(to);
}

Task ClientUpdater::ShowCannotUpdate() {
  // The dots are stopped first, since a routine still running could write over the final text.
  if (dotsRoutine) StopCoroutine(dotsRoutine);
  SetStatus(kCannotUpdateText);
  SetProgress(1);
  Debug::LogWarning(LogLine("cannot update now; going on without updating."), this);
  co_await WaitForSeconds(2.0f);
}

// Polls once per frame, so the frame goes on while the request runs. Completion is tested before
// the deadline: a request that finishes in the frame where time runs out still counts. The request
// and the flag must outlive the wait.
Task ClientUpdater::AwaitWithin(WebRequest* request, float seconds, bool* timedOut) {
  *timedOut = false;
  // Unscaled time keeps the limit real when the game's time scale is changed or paused.
  const double deadline = Time::unscaledTime() + seconds;
  while (!request->isDone()) {
    if (Time::unscaledTime() >= deadline) {
      request->Abort();
      *timedOut = true;
      co_return;
    }
    co_await NextFrame{};
  }
}

// BeginUpdate starts this as the last step of its chain with nobody waiting for it, so it has to
// load the next scene itself.
Task ClientUpdater::ShowUpdatesOff() {
  SetProgress(1);
  SetStatus(kUpdatesOffText);
  co_await WaitForSeconds(upToDateDelay);
  LoadNextScene();
}

// A failed update doesn't hold the player back: after 3 seconds the next scene loads as usual.
Task ClientUpdater::ShowFailure(std::string text) {
  if (dotsRoutine) StopCoroutine(dotsRoutine);
  SetProgress(1);
  SetStatus(text);
  co_await WaitForSeconds(3.0f);
  LoadNextScene();
}

Task ClientUpdater::ShowUpToDate() {
  state = UpdaterState::UpToDate;
  SetProgress(1);
  SetStatus(kUpToDateText);
  co_await WaitForSeconds(upToDateDelay);
}

// Goes through the overlay when one exists and loads the scene directly otherwise, so start-up
// does not depend on the overlay being there.
void ClientUpdater::LoadNextScene() {
  Debug::Log(LogLine("loading ") + nextScene, this);
  if (core::AppOverlay::Instance) {
    core::AppOverlay::Instance->LoadScene(nextScene);
  } else {
    SceneManager::LoadScene(nextScene);
  }
}

std::string ClientUpdater::ComputeSha256(std::span<const std::uint8_t> bytes) { return Sha256::HexOf(bytes); }

}  // namespace tessivane::startup
