/*
 * Keeps the process-wide application settings, works out the data folders, hands web addresses to
 * the desktop and records quit requests. All of it shares one ApplicationState, read and written
 * under its mutex, with values copied out. The lock is dropped before folders are made, messages
 * logged or the recorder run, because the mutex is not recursive and a callback may come back
 * here. The three writable folders come from the data root when one is set, else from the XDG
 * variables, else from the home folder.
 */
#include "engine/platform/Application.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/platform/Process.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFolderName = "tessivane";
constexpr std::size_t kMaxUrlBytes = 8192;

struct ApplicationState {
  std::mutex mutex;
  std::string version = "0.1.0";
  std::vector<std::string> commandLineArgs;
  fs::path dataPath;
  fs::path dataRoot;
  // Goes up with each SetDataRoot call, so code that caches a folder can tell that it may have
  // moved.
  std::uint64_t folderGeneration = 0;
  std::function<void(const std::string&)> urlRecorder;
  bool quitRequested = false;
  int quitExitCode = 0;
};

ApplicationState& State() {
  // Built on first use, so it is ready even for calls made during static initialisation.
  static ApplicationState state;
  return state;
}

fs::path HomeFolder() {
  // A relative HOME would make the folder depend on the working directory, so only an absolute one
  // counts; next comes the user database.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/')
    return found->pw_dir;
  // The user id keeps two users without a home from sharing one folder.
  return fs::path("/tmp") / ("tessivane-" + std::to_string(::getuid()));
}

fs::path XdgFolder(const char* variable, const char* fallbackBelowHome) {
  // With XDG_DATA_HOME=/data this gives /data/tessivane; unset or relative, it gives
  // .local/share/tessivane below the home folder.
  if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/')
    return fs::path(value) / kFolderName;
  return HomeFolder() / fallbackBelowHome / kFolderName;
}

// Made when missing (one stat when present). A failure is logged and the path still returned, so
// callers fail on their own writes with their own messages.
std::string Ensure(const fs::path& folder) {
  if (Files::IsDirectory(folder)) return folder.string();
  if (Result<void> made = Files::CreateDirectories(folder, 0700); !made)
    Debug::LogError("Application: cannot create the folder " + folder.string() + ": " + made.error());
  return folder.string();
}

fs::path Root() {
  std::lock_guard lock(State().mutex);
  return State().dataRoot;
}

std::string Shown(std::string_view url) {
  std::string shown;
  // Control bytes become '?' so that a refused address does not break up the log line; at most 120
  // bytes are shown.
  for (char c : url.substr(0, 120)) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
  if (url.size() > 120) shown += "...";
  return shown;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Only text is folded, so prefix must be lower case already. ASCII arithmetic keeps the result
    // independent of the locale.
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Empty when the address may be opened, else the reason.
std::string RefusalOf(std::string_view url) {
  if (url.size() > kMaxUrlBytes) return "longer than " + std::to_string(kMaxUrlBytes) + " bytes";
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // 0x20 is the blank itself. Bytes of 0x80 and up pass; without the unsigned cast they would be
    // negative where char is signed, and be refused.
    if (byte <= 0x20 || byte == 0x7F) return "contains a blank or a control character";
  }
  for (std::string_view scheme : {"http://", "https://", "mailto:"})
    if (StartsWithNoCase(url, scheme)) return url.size() > scheme.size() ? "" : "nothing after the scheme";
  return "only http, https and mailto addresses are opened";
}

}  // namespace

std::string Application::version() {
  std::lock_guard lock(State().mutex);
  return State().version;
}

void Application::SetVersion(std::string version) {
  std::lock_guard lock(State().mutex);
  State().version = std::move(version);
}

std::vector<std::string> Application::commandLineArgs() {
  std::lock_guard lock(State().mutex);
  return State().commandLineArgs;
}

void Application::SetCommandLineArgs(std::vector<std::string> arguments) {
  std::lock_guard lock(State().mutex);
  State().commandLineArgs = std::move(arguments);
}

std::string Application::dataPath() {
  {
    std::lock_guard lock(State().mutex);
    if (!State().dataPath.empty()) return State().dataPath.string();
  }
  auto executable = Process::CurrentExecutablePath();
  if (!executable) {
    Debug::LogError("Application: " + executable.error());
    return (fs::current_path() / "tessivane_Data").string();
  }
  // An executable /opt/game/run gives /opt/game/run_Data.
  return (executable->parent_path() / (executable->filename().string() + "_Data")).string();
}

void Application::SetDataPath(const fs::path& path) {
  std::lock_guard lock(State().mutex);
  State().dataPath = path;
}

std::string Application::persistentDataPath() {
  const fs::path root = Root();
  return Ensure(root.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : root / "persistent");
}

std::string Application::temporaryCachePath() {
  const fs::path root = Root();
  return Ensure(root.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : root / "cache");
}

std::string Application::PreferencesFolder() {
  const fs::path root = Root();
  return Ensure(root.empty() ? XdgFolder("XDG_CONFIG_HOME", ".config") : root / "preferences");
}

void Application::SetDataRoot(const fs::path& root) {
  std::lock_guard lock(State().mutex);
  // Made absolute now, so a later change of working directory does not move the folders; an empty
  // root goes back to the XDG folders.
  State().dataRoot = root.empty() ? fs::path() : fs::absolute(root);
  ++State().folderGeneration;
}

std::uint64_t Application::FolderGeneration() {
  std::lock_guard lock(State().mutex);
  return State().folderGeneration;
}

bool Application::OpenURL(std::string_view url) {
  if (const std::string refusal = RefusalOf(url); !refusal.empty()) {
    Debug::LogWarning("Application.OpenURL refused \"" + Shown(url) + "\": " + refusal);
    return false;
  }
  std::function<void(const std::string&)> recorder;
  {
    std::lock_guard lock(State().mutex);
    // Copied so that a recorder may itself call SetOpenURLRecorder, which takes the same mutex.
    recorder = State().urlRecorder;
  }
  if (recorder) {
    recorder(std::string(url));
    return true;
  }
  // Success means that xdg-open was started, not that a page has opened.
  if (Result<void> started = Process::StartDetached("xdg-open", {std::string(url)}); !started) {
    Debug::LogError("Application.OpenURL: " + started.error());
    return false;
  }
  return true;
}

void Application::SetOpenURLRecorder(std::function<void(const std::string&)> recorder) {
  std::lock_guard lock(State().mutex);
  State().urlRecorder = std::move(recorder);
}

void Application::Quit(int exitCode) {
  std::lock_guard lock(State().mutex);
  // Only a record: nothing stops here, and a caller has to poll IsQuitRequested. The last call's
  // exit code wins.
  State().quitRequested = true;
  State().quitExitCode = exitCode;
}

bool Application::IsQuitRequested() {
  std::lock_guard lock(State().mutex);
  return State().quitRequested;
}

int Application::QuitExitCode() {
  std::lock_guard lock(State().mutex);
  return State().quitExitCode;
}

void Application::ClearQuitRequest() {
  std::lock_guard lock(State().mutex);
  State().quitRequested = false;
  State().quitExitCode = 0;
}

}  // namespace engine
