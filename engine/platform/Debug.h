#pragma once
// The engine log: debug detail, information, warnings, errors and exceptions, written to standard
// error with the level and the frame number (from a chosen level up), and capturable by tests.

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

// In rising order of weight: the echo level lets through one type and those after it.
enum class LogType { Debug, Log, Warning, Error, Exception };

struct LogEntry {
  LogType type = LogType::Log;
  std::string message;
  int frame = 0;
};

class Debug {
 public:
  // Detail for whoever looks into a component (full server replies, internal states): not echoed at
  // the default level, but captured like every entry.
  static void LogDebug(std::string_view message, const Object* context = nullptr);
  static void Log(std::string_view message, const Object* context = nullptr);
  static void LogWarning(std::string_view message, const Object* context = nullptr);
  static void LogError(std::string_view message, const Object* context = nullptr);
  static void LogException(const std::exception& error, const Object* context = nullptr);
  static void LogException(std::exception_ptr error, const Object* context = nullptr);

  // Whether entries also go to standard error (on by default; the player's --quiet turns it off).
  static void SetEcho(bool echo);
  // The least weighty type echoed (LogType::Log by default: debug lines stay out of the story).
  static void SetEchoLevel(LogType least);
  static LogType EchoLevel();
  // The frame number stamped on entries; the player sets it at the start of every frame.
  static void SetFrame(int frame);
  static int Frame();

  static const char* LevelName(LogType type);

  // How an entry names its context object. The object model sets it, which keeps the log below it.
  using ContextName = const std::string& (*)(const Object& context);
  static void SetContextName(ContextName name);

 private:
  static void Write(LogType type, std::string_view message, const Object* context);
};

// Collects every entry written while it lives (nested captures each see all entries).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  // Entries of one level, or those whose message contains `text`.
  std::vector<LogEntry> OfType(LogType type) const;
  int Count(LogType type) const;
  bool Contains(std::string_view text) const;
  bool Contains(LogType type, std::string_view text) const;
  void Clear() { entries_.clear(); }
  // Also echo to standard error while capturing (off by default so test output stays readable).
  bool echo = false;

 private:
  friend class Debug;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
