#pragma once
// The player's preferences: ints, floats and texts by key, held in memory and kept in one per-user
// file (PrefsFile.h) in Application::PreferencesFolder().
//
// - Loaded on first use, and again after Reload or after Application::SetDataRoot moved the folders.
// - Save writes the whole file atomically; nothing is written before Save. The player saves on quit.
// - While a player runs, saves go to the background: Save only asks for a write, and after the frame
//   one write of every value then held is handed to a writer thread, so no frame waits for the disk
//   however often it saves. Reload, a folder move, quitting and the player's end wait for that write.
// - A file that cannot be read or parsed gives defaults and one warning per load. It is left as it is
//   until the next Save, which first moves it aside to "<file>.corrupt" (or ".corrupt-2" and on,
//   when an earlier one is kept there already).
// - Types are kept: a getter of another type than the key's returns its default (GetFloat of an int
//   key gives the default), as the engine these scripts were written for does.
// - One bound for reading and writing, kMaxFileBytes: a larger file is unreadable, and a Set* that
//   would make the saved file larger stores nothing and logs an error.

#include <cstddef>
#include <cstdint>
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

  // Writes every value to the file; false (with an error in the log) when it cannot be written. In
  // the background it asks for the write and returns true; a failed write is logged on the frame's
  // thread afterwards, and Flush reports it.
  static bool Save();
  // Saves only when something was set or deleted since the last load or save (the quit sequence).
  static bool SaveIfChanged();
  // Waits for the writes asked for so far to land; false when the last of them failed.
  static bool Flush();

  // The player's side of background saving: on while it runs (turning it off flushes), and after
  // each frame the start of the write that frame's saves asked for, and the log of finished ones.
  static void SetSaveInBackground(bool enabled);
  static void StartRequestedSave();
  // Files written since the process started: all of them, and those the calling thread wrote.
  static std::uint64_t FileWrites();
  static std::uint64_t FileWritesOnThisThread();
  // Forgets what is in memory, unsaved changes included; the next use loads the file again.
  static void Reload();

  static std::filesystem::path FilePath();
};

}  // namespace engine
