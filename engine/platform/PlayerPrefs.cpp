#include "engine/platform/PlayerPrefs.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/platform/PrefsFile.h"

namespace engine {
namespace {

constexpr std::string_view kFileName = "playerprefs.json";

struct PrefsState;
void WriterLoop(PrefsState& state);

struct PrefsState {
  std::mutex mutex;
  bool loaded = false;
  std::uint64_t folderGeneration = 0;
  PrefMap values;
  // What Save would write, from above (PrefsFile::EntryBytes).
  std::size_t fileBytes = 0;
  // The file on disk could not be read when it was loaded; Save moves it aside before writing.
  bool unreadableOnDisk = false;
  // Changes count up; the file holds them up to savedVersion.
  std::uint64_t version = 0;
  std::uint64_t savedVersion = 0;

  // Background saving: asked for by Save, queued after the frame, then taken by the writer.
  bool background = false;
  bool saveAsked = false;
  bool writeQueued = false;
  bool writing = false;
  bool lastWriteOk = true;
  std::filesystem::path askedPath;
  std::condition_variable wake;  // the writer: a write is queued, or it should stop
  std::condition_variable idle;  // waiters: a write finished
  std::thread writer;
  bool stopping = false;
  // The writer does not log: the log belongs to the frame's thread.
  std::vector<std::pair<LogType, std::string>> writerLog;

  std::atomic<std::uint64_t> writes{0};

  ~PrefsState() {
    {
      std::unique_lock lock(mutex);
      if (saveAsked && background) {
        // Ending the process without a player's end still writes what was saved.
        saveAsked = false;
        writeQueued = true;
        if (!writer.joinable()) writer = std::thread(WriterLoop, std::ref(*this));
      }
      stopping = true;
    }
    wake.notify_all();
    if (writer.joinable()) writer.join();
  }
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

thread_local std::uint64_t writesOnThisThread = 0;

std::size_t FileBytesOf(const PrefMap& values) {
  std::size_t bytes = PrefsFile::FrameBytes();
  for (const auto& [key, value] : values) bytes += PrefsFile::EntryBytes(key, value);
  return bytes;
}

// "<file>.corrupt", else the first free "<file>.corrupt-N": an earlier unreadable file may hold what
// the player wants back. Empty when all are taken.
std::filesystem::path FreeAsideName(const std::filesystem::path& path) {
  constexpr int kMaxKeptAside = 100;
  for (int n = 1; n <= kMaxKeptAside; ++n) {
    auto aside = path;
    aside += n == 1 ? std::string(".corrupt") : ".corrupt-" + std::to_string(n);
    if (!Files::Exists(aside)) return aside;
  }
  return {};
}

struct WriteOutcome {
  bool ok = false;
  bool asideDone = false;  // the unreadable file is out of the way (moved, or gone already)
};

// Moves an unreadable file aside, then writes `text` atomically (temporary file, flush, rename).
// Touches no shared state: the writer runs it without the lock.
WriteOutcome WriteFile(const std::filesystem::path& path, const std::string& text, bool unreadableOnDisk,
                       std::vector<std::pair<LogType, std::string>>& log) {
  WriteOutcome outcome;
  if (unreadableOnDisk && Files::Exists(path)) {
    const auto aside = FreeAsideName(path);
    if (aside.empty()) {
      log.emplace_back(LogType::Error, "PlayerPrefs: cannot move the unreadable " + path.string() +
                                           " aside: too many unreadable files are kept there already");
      return outcome;
    }
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
      log.emplace_back(LogType::Error,
                       "PlayerPrefs: cannot move the unreadable " + path.string() + " aside: " + error.message());
      return outcome;
    }
    log.emplace_back(LogType::Warning, "PlayerPrefs: kept the unreadable preferences file as " + aside.string());
  }
  outcome.asideDone = true;
  ++writesOnThisThread;
  State().writes.fetch_add(1, std::memory_order_relaxed);
  if (Result<void> written = Files::WriteFileAtomic(path, text, 0600); !written) {
    log.emplace_back(LogType::Error, "PlayerPrefs: cannot save: " + written.error());
    return outcome;
  }
  outcome.ok = true;
  return outcome;
}

void LogAll(std::vector<std::pair<LogType, std::string>>& log) {
  for (auto& [type, message] : log) {
    if (type == LogType::Warning)
      Debug::LogWarning(message);
    else
      Debug::LogError(message);
  }
  log.clear();
}

void WriterLoop(PrefsState& state) {
  std::unique_lock lock(state.mutex);
  for (;;) {
    state.wake.wait(lock, [&] { return state.writeQueued || state.stopping; });
    if (!state.writeQueued) return;
    state.writeQueued = false;
    state.writing = true;
    // Every value held now, later changes included: one write stands for all the saves before it.
    const std::string text = PrefsFile::Serialize(state.values);
    const std::filesystem::path path = state.askedPath;
    const bool unreadable = state.unreadableOnDisk;
    const std::uint64_t version = state.version;
    std::vector<std::pair<LogType, std::string>> log;
    lock.unlock();
    const WriteOutcome outcome = WriteFile(path, text, unreadable, log);
    lock.lock();
    if (outcome.asideDone) state.unreadableOnDisk = false;
    if (outcome.ok) state.savedVersion = version;
    state.lastWriteOk = outcome.ok;
    for (auto& entry : log) state.writerLog.push_back(std::move(entry));
    state.writing = false;
    state.idle.notify_all();
  }
}

// Hands the asked-for save to the writer (started on first use).
void QueueAskedSave(PrefsState& state) {
  if (!state.saveAsked) return;
  state.saveAsked = false;
  state.writeQueued = true;
  if (!state.writer.joinable()) state.writer = std::thread(WriterLoop, std::ref(state));
  state.wake.notify_one();
}

// Every save asked for has landed (or failed) when this returns.
void WaitForWrites(PrefsState& state, std::unique_lock<std::mutex>& lock) {
  QueueAskedSave(state);
  state.idle.wait(lock, [&] { return !state.writeQueued && !state.writing; });
}

void Load(PrefsState& state, std::unique_lock<std::mutex>& lock) {
  // A save asked for under the old folder goes to the old folder's file first.
  WaitForWrites(state, lock);
  state.values.clear();
  state.fileBytes = PrefsFile::FrameBytes();
  state.unreadableOnDisk = false;
  state.loaded = true;
  state.savedVersion = state.version;
  state.folderGeneration = Application::FolderGeneration();
  const auto path = PlayerPrefs::FilePath();
  if (!Files::Exists(path)) return;
  auto text = Files::ReadFile(path, PrefsFile::kMaxFileBytes);
  auto parsed = text ? PrefsFile::Parse(*text) : Result<PrefMap>(Fail(text.error()));
  // A file written more tightly than Save writes could hold more than Save may write back.
  std::size_t fileBytes = 0;
  if (parsed && (fileBytes = FileBytesOf(*parsed)) > PlayerPrefs::kMaxFileBytes)
    parsed = Fail("its values would save to more than " + std::to_string(PlayerPrefs::kMaxFileBytes) + " bytes");
  if (!parsed) {
    state.unreadableOnDisk = true;
    Debug::LogWarning("PlayerPrefs: cannot read " + path.string() + " (" + parsed.error() +
                      "); using defaults until it is saved again");
    return;
  }
  state.values = std::move(*parsed);
  state.fileBytes = fileBytes;
}

PrefsState& Loaded(PrefsState& state, std::unique_lock<std::mutex>& lock) {
  if (!state.loaded || state.folderGeneration != Application::FolderGeneration()) Load(state, lock);
  return state;
}

template <class T>
T Get(std::string_view key, T defaultValue) {
  PrefsState& state = State();
  std::unique_lock lock(state.mutex);
  Loaded(state, lock);
  const auto found = state.values.find(key);
  if (found == state.values.end()) return defaultValue;
  if (const T* value = std::get_if<T>(&found->second)) return *value;
  return defaultValue;
}

void Set(std::string_view key, PrefValue value) {
  PrefsState& state = State();
  std::unique_lock lock(state.mutex);
  Loaded(state, lock);
  const auto found = state.values.find(key);
  const std::size_t before = found == state.values.end() ? 0 : PrefsFile::EntryBytes(key, found->second);
  const std::size_t after = state.fileBytes - before + PrefsFile::EntryBytes(key, value);
  if (after > PlayerPrefs::kMaxFileBytes) {
    // Callers are game code that cannot expect a failure here (a settings panel saving a volume).
    Debug::LogError("PlayerPrefs: \"" + std::string(key.substr(0, 64)) +
                    "\" not stored: the preferences would pass " + std::to_string(PlayerPrefs::kMaxFileBytes) +
                    " bytes");
    return;
  }
  if (found == state.values.end())
    state.values.emplace(std::string(key), std::move(value));
  else
    found->second = std::move(value);
  state.fileBytes = after;
  ++state.version;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Get<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) {
  PrefsState& state = State();
  std::unique_lock lock(state.mutex);
  return Loaded(state, lock).values.find(key) != state.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  PrefsState& state = State();
  std::unique_lock lock(state.mutex);
  Loaded(state, lock);
  if (const auto found = state.values.find(key); found != state.values.end()) {
    state.fileBytes -= PrefsFile::EntryBytes(key, found->second);
    state.values.erase(found);
    ++state.version;
  }
}

void PlayerPrefs::DeleteAll() {
  PrefsState& state = State();
  std::unique_lock lock(state.mutex);
  Loaded(state, lock);
  if (!state.values.empty()) ++state.version;
  state.values.clear();
  state.fileBytes = PrefsFile::FrameBytes();
}

namespace {

bool SaveLocked(PrefsState& state, std::unique_lock<std::mutex>& lock) {
  Loaded(state, lock);
  if (state.background) {
    state.saveAsked = true;
    state.askedPath = PlayerPrefs::FilePath();
    return true;
  }
  WaitForWrites(state, lock);
  std::vector<std::pair<LogType, std::string>> log;
  const WriteOutcome outcome = WriteFile(PlayerPrefs::FilePath(), PrefsFile::Serialize(state.values),
                                         state.unreadableOnDisk, log);
  if (outcome.asideDone) state.unreadableOnDisk = false;
  if (outcome.ok) state.savedVersion = state.version;
  state.lastWriteOk = outcome.ok;
  LogAll(log);
  return outcome.ok;
}

}  // namespace

bool PlayerPrefs::SaveIfChanged() {
  PrefsState& state = State();
  std::unique_lock lock(state.mutex);
  Loaded(state, lock);
  return state.version != state.savedVersion ? SaveLocked(state, lock) : true;
}

bool PlayerPrefs::Save() {
  PrefsState& state = State();
  std::unique_lock lock(state.mutex);
  return SaveLocked(state, lock);
}

bool PlayerPrefs::Flush() {
  PrefsState& state = State();
  std::unique_lock lock(state.mutex);
  WaitForWrites(state, lock);
  LogAll(state.writerLog);
  return state.lastWriteOk;
}

void PlayerPrefs::SetSaveInBackground(bool enabled) {
  PrefsState& state = State();
  std::unique_lock lock(state.mutex);
  if (!enabled) {
    WaitForWrites(state, lock);
    LogAll(state.writerLog);
  }
  state.background = enabled;
}

void PlayerPrefs::StartRequestedSave() {
  PrefsState& state = State();
  std::unique_lock lock(state.mutex);
  LogAll(state.writerLog);
  // One write at a time: a save asked while one is under way waits for a later frame.
  if (state.saveAsked && !state.writeQueued && !state.writing) QueueAskedSave(state);
}

std::uint64_t PlayerPrefs::FileWrites() { return State().writes.load(std::memory_order_relaxed); }
std::uint64_t PlayerPrefs::FileWritesOnThisThread() { return writesOnThisThread; }

void PlayerPrefs::Reload() {
  PrefsState& state = State();
  std::unique_lock lock(state.mutex);
  // What was saved lands before the file is read again.
  WaitForWrites(state, lock);
  LogAll(state.writerLog);
  state.loaded = false;
  state.values.clear();
  state.fileBytes = PrefsFile::FrameBytes();
  state.unreadableOnDisk = false;
}

std::filesystem::path PlayerPrefs::FilePath() {
  return std::filesystem::path(Application::PreferencesFolder()) / kFileName;
}

}  // namespace engine
