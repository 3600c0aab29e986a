#include "engine/platform/PlayerPrefs.h"

#include <cstdint>
#include <mutex>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/platform/PrefsFile.h"

namespace engine {
namespace {

constexpr std::string_view kFileName = "playerprefs.json";

struct PrefsState {
  std::mutex mutex;
  bool loaded = false;
  std::uint64_t folderGeneration = 0;
  PrefMap values;
  // What Save would write, from above (PrefsFile::EntryBytes).
  std::size_t fileBytes = 0;
  // The file on disk could not be read when it was loaded; Save moves it aside before writing.
  bool unreadableOnDisk = false;
  bool changed = false;  // since the last load or save
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

std::size_t FileBytesOf(const PrefMap& values) {
  std::size_t bytes = PrefsFile::FrameBytes();
  for (const auto& [key, value] : values) bytes += PrefsFile::EntryBytes(key, value);
  return bytes;
}

void Load(PrefsState& state) {
  state.values.clear();
  state.fileBytes = PrefsFile::FrameBytes();
  state.unreadableOnDisk = false;
  state.loaded = true;
  state.changed = false;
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

PrefsState& Loaded(PrefsState& state) {
  if (!state.loaded || state.folderGeneration != Application::FolderGeneration()) Load(state);
  return state;
}

template <class T>
T Get(std::string_view key, T defaultValue) {
  PrefsState& state = State();
  std::lock_guard lock(state.mutex);
  Loaded(state);
  const auto found = state.values.find(key);
  if (found == state.values.end()) return defaultValue;
  if (const T* value = std::get_if<T>(&found->second)) return *value;
  return defaultValue;
}

void Set(std::string_view key, PrefValue value) {
  PrefsState& state = State();
  std::lock_guard lock(state.mutex);
  Loaded(state);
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
  state.changed = true;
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
  std::lock_guard lock(state.mutex);
  return Loaded(state).values.find(key) != state.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  PrefsState& state = State();
  std::lock_guard lock(state.mutex);
  Loaded(state);
  if (const auto found = state.values.find(key); found != state.values.end()) {
    state.fileBytes -= PrefsFile::EntryBytes(key, found->second);
    state.values.erase(found);
    state.changed = true;
  }
}

void PlayerPrefs::DeleteAll() {
  PrefsState& state = State();
  std::lock_guard lock(state.mutex);
  Loaded(state);
  state.changed = state.changed || !state.values.empty();
  state.values.clear();
  state.fileBytes = PrefsFile::FrameBytes();
}

bool PlayerPrefs::SaveIfChanged() {
  bool changed = false;
  {
    PrefsState& state = State();
    std::lock_guard lock(state.mutex);
    changed = Loaded(state).changed;
  }
  return changed ? Save() : true;
}

bool PlayerPrefs::Save() {
  PrefsState& state = State();
  std::lock_guard lock(state.mutex);
  Loaded(state);
  const auto path = FilePath();
  if (state.unreadableOnDisk && Files::Exists(path)) {
    const auto aside = FreeAsideName(path);
    if (aside.empty()) {
      Debug::LogError("PlayerPrefs: cannot move the unreadable " + path.string() +
                      " aside: too many unreadable files are kept there already");
      return false;
    }
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
      Debug::LogError("PlayerPrefs: cannot move the unreadable " + path.string() + " aside: " + error.message());
      return false;
    }
    Debug::LogWarning("PlayerPrefs: kept the unreadable preferences file as " + aside.string());
  }
  state.unreadableOnDisk = false;
  if (Result<void> written = Files::WriteFileAtomic(path, PrefsFile::Serialize(state.values), 0600); !written) {
    Debug::LogError("PlayerPrefs: cannot save: " + written.error());
    return false;
  }
  state.changed = false;
  return true;
}

void PlayerPrefs::Reload() {
  PrefsState& state = State();
  std::lock_guard lock(state.mutex);
  state.loaded = false;
  state.values.clear();
  state.fileBytes = PrefsFile::FrameBytes();
  state.unreadableOnDisk = false;
}

std::filesystem::path PlayerPrefs::FilePath() {
  return std::filesystem::path(Application::PreferencesFolder()) / kFileName;
}

}  // namespace engine
