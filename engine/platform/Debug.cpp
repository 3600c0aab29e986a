#include "engine/platform/Debug.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  bool echo = true;
  LogType echoLevel = LogType::Log;
  int frame = 0;
  std::vector<LogCapture*> captures;
};

constinit Debug::ContextName contextName = nullptr;

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Debug::Write(LogType type, std::string_view message, const Object* context) {
  LogState& state = State();
  LogEntry entry{type, std::string(message), state.frame};
  if (context != nullptr && contextName != nullptr) {
    const std::string& name = contextName(*context);
    if (!name.empty()) entry.message += " (" + name + ")";
  }
  bool echo = state.echo && type >= state.echoLevel;
  for (LogCapture* capture : state.captures) {
    capture->entries_.push_back(entry);
    if (!capture->echo) echo = false;
  }
  if (echo) {
    std::fprintf(stderr, "[%d] %s: %s\n", entry.frame, Debug::LevelName(type), entry.message.c_str());
  }
}

void Debug::SetContextName(ContextName name) { contextName = name; }

void Debug::LogDebug(std::string_view message, const Object* context) { Write(LogType::Debug, message, context); }
void Debug::Log(std::string_view message, const Object* context) { Write(LogType::Log, message, context); }
void Debug::LogWarning(std::string_view message, const Object* context) {
  Write(LogType::Warning, message, context);
}
void Debug::LogError(std::string_view message, const Object* context) { Write(LogType::Error, message, context); }
void Debug::LogException(const std::exception& error, const Object* context) {
  Write(LogType::Exception, error.what(), context);
}
void Debug::LogException(std::exception_ptr error, const Object* context) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    LogException(e, context);
  } catch (...) {
    Write(LogType::Exception, "unknown exception", context);
  }
}

void Debug::SetEcho(bool echo) { State().echo = echo; }
void Debug::SetEchoLevel(LogType least) { State().echoLevel = least; }
LogType Debug::EchoLevel() { return State().echoLevel; }
void Debug::SetFrame(int frame) { State().frame = frame; }
int Debug::Frame() { return State().frame; }

const char* Debug::LevelName(LogType type) {
  switch (type) {
    case LogType::Debug:
      return "Debug";
    case LogType::Log:
      return "Info";
    case LogType::Warning:
      return "Warning";
    case LogType::Error:
      return "Error";
    case LogType::Exception:
      return "Exception";
  }
  return "?";
}

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() {
  auto& captures = State().captures;
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<LogEntry> LogCapture::OfType(LogType type) const {
  std::vector<LogEntry> out;
  for (const auto& e : entries_)
    if (e.type == type) out.push_back(e);
  return out;
}
int LogCapture::Count(LogType type) const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [type](const LogEntry& e) { return e.type == type; }));
}
bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [text](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}
bool LogCapture::Contains(LogType type, std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(), [type, text](const LogEntry& e) {
    return e.type == type && e.message.find(text) != std::string::npos;
  });
}

}  // namespace engine
