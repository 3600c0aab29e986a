#pragma once
// The player's preferences: ints, floats and texts by key, held in memory and kept in one per-user
// file (PrefsFile.h) in Application::PreferencesFolder().
//
// - Loaded on first use, and again after Reload or after Application::SetDataRoot moved the folders.
// - Save writes the whole file atomically; nothing is written before Save. The player saves on quit.
// - A file that cannot be read or parsed gives defaults and one warning per load. It is left as it is
//   until the next Save, which first moves it aside to "<file>.corrupt" (or ".corrupt-2" and on,
//   when an earlier one is kept there already).
// - Types are kept: a getter of another type than the key's returns its default (GetFloat of an int
//   key gives the default), as the engine these scripts were written for does.
// - One bound for reading and writing, kMaxFileBytes: a larger file is unreadable, and a Set* that
//   would make the saved file larger stores nothing and logs an error.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/PrefsFile.h"

namespace engine {

class PlayerPrefs {
 public:
  static constexpr std::size_t kMaxFileBytes = PrefsFile::kMaxFileBytes;

  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes every value to the file; false (with an error in the log) when it cannot be written.
  static bool Save();
  // Saves only when something was set or deleted since the last load or save (the quit sequence).
  static bool SaveIfChanged();
  // Forgets what is in memory, unsaved changes included; the next use loads the file again.
  static void Reload();

  static std::filesystem::path FilePath();
};

}  // namespace engine
