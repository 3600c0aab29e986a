#include "engine/platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;

namespace {

bool HasNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

bool IsExecutableFile(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Only async-signal-safe calls from here on: this runs in the forked child of a threaded process.
[[noreturn]] void ReportAndExit(int reportFd, int error) {
  while (::write(reportFd, &error, sizeof error) < 0 && errno == EINTR) {
  }
  ::_exit(127);
}

[[noreturn]] void ExecGrandchild(const char* program, char* const* argv, const char* workingFolder, int reportFd) {
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // Ignored signals stay ignored across exec; the new program should start with the defaults.
  for (int number = 1; number < NSIG; ++number) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    ::sigaction(number, &action, nullptr);
  }
  if (workingFolder != nullptr && ::chdir(workingFolder) != 0) ReportAndExit(reportFd, errno);
  // The player's own descriptors (sockets, files) are not the new program's business.
  if (reportFd > 3) ::close_range(3, static_cast<unsigned>(reportFd) - 1, 0);
  ::close_range(static_cast<unsigned>(reportFd) + 1, ~0U, 0);
  ::execve(program, argv, environ);
  ReportAndExit(reportFd, errno);
}

}  // namespace

Result<fs::path> Process::FindProgram(std::string_view name) {
  if (name.empty() || HasNul(name) || name.find('/') != std::string_view::npos)
    return Fail("not a program name: " + std::string(name));
  const char* pathVariable = std::getenv("PATH");
  const std::string_view folders = pathVariable != nullptr ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string_view folder = folders.substr(start, end - start);
    // An empty entry would mean the working folder, which is not a place to take programs from.
    if (!folder.empty() && folder.front() == '/') {
      fs::path candidate = fs::path(std::string(folder)) / std::string(name);
      if (IsExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return Fail("program not found on PATH: " + std::string(name));
}

Result<void> Process::StartDetached(const fs::path& program, const std::vector<std::string>& arguments,
                                    const fs::path& workingFolder) {
  if (program.empty()) return Fail("no program given");
  fs::path resolved = program;
  if (program.string().find('/') == std::string::npos) {
    auto found = FindProgram(program.string());
    if (!found) return Fail(found.error());
    resolved = *found;
  }
  if (HasNul(resolved.string()) || HasNul(workingFolder.string())) return Fail("program path contains NUL");
  for (const auto& argument : arguments)
    if (HasNul(argument)) return Fail("argument contains NUL");
  if (!IsExecutableFile(resolved)) return Fail("not an executable file: " + resolved.string());
  if (!workingFolder.empty() && !fs::is_directory(workingFolder))
    return Fail("working folder does not exist: " + workingFolder.string());

  // Everything the children need is built before forking.
  const std::string programText = resolved.string();
  const std::string folderText = workingFolder.string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(programText.c_str()));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return Fail(std::string("cannot start a process: ") + std::strerror(errno));
  const pid_t child = ::fork();
  if (child < 0) {
    const int error = errno;
    ::close(report[0]);
    ::close(report[1]);
    return Fail(std::string("cannot start a process: ") + std::strerror(error));
  }
  if (child == 0) {
    // The intermediate child: a new session, one more fork, and gone, so init adopts the program.
    ::close(report[0]);
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild < 0) ReportAndExit(report[1], errno);
    if (grandchild > 0) ::_exit(0);
    ExecGrandchild(programText.c_str(), argv.data(), folderText.empty() ? nullptr : folderText.c_str(), report[1]);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without a word when the program was executed (close-on-exec).
  int childError = 0;
  ssize_t got = 0;
  while ((got = ::read(report[0], &childError, sizeof childError)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof childError))
    return Fail("cannot start " + programText + ": " + std::strerror(childError));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return Fail("cannot start " + programText);
  return {};
}

Result<fs::path> Process::CurrentExecutablePath() {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return Fail(std::string("cannot read /proc/self/exe: ") + std::strerror(errno));
    if (static_cast<std::size_t>(length) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(length));
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  // The kernel marks a replaced file; the new file at the same path is the one to start.
  constexpr std::string_view kDeleted = " (deleted)";
  if (buffer.size() > kDeleted.size() && buffer.ends_with(kDeleted)) {
    const std::string original = buffer.substr(0, buffer.size() - kDeleted.size());
    if (IsExecutableFile(original)) return fs::path(original);
  }
  return fs::path(buffer);
}

}  // namespace engine
