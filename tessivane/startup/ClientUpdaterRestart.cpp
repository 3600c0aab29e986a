// The restart of ClientUpdater: find the client's executable and start it again with this
// instance's arguments (directly, through a script beside it, or through a command runner), then quit.

#include <algorithm>
#include <exception>
#include <string>
#include <system_error>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/platform/Process.h"
#include "engine/platform/TextTools.h"
#include "tessivane/startup/ClientUpdater.h"

namespace tessivane::startup {

using namespace engine;
namespace fs = std::filesystem;

ClientUpdater::ProcessStarter ClientUpdater::startProcess = &Process::StartDetached;

void ClientUpdater::ResetProcessStarter() { startProcess = &Process::StartDetached; }

std::optional<fs::path> ClientUpdater::ResolveExecutablePath() {
  try {
    const fs::path data = fs::absolute(fs::path(Application::dataPath())).lexically_normal();
    std::string name = data.filename().string();
    if (name.ends_with(kDataFolderSuffix)) {
      for (std::size_t at; (at = name.find(kDataFolderSuffix)) != std::string::npos;)
        name.erase(at, kDataFolderSuffix.size());
      const fs::path candidate = data.parent_path() / (name + std::string(kExecutableExtension));
      if (Files::IsRegularFile(candidate)) {
        Debug::Log(LogLine("executable beside the data folder: ") + candidate.string());
        return candidate;
      }
    }
  } catch (const std::exception& error) {
    Debug::LogWarning(LogLine("cannot look beside the data folder: ") + error.what());
  }
  try {
    Result<fs::path> own = Process::CurrentExecutablePath();
    if (!own) throw std::runtime_error(own.error());
    if (Files::IsRegularFile(*own)) {
      Debug::Log(LogLine("executable of this process: ") + own->string());
      return *own;
    }
  } catch (const std::exception& error) {
    Debug::LogWarning(LogLine("cannot find this process's executable: ") + error.what());
  }
  try {
    Result<fs::path> install = CheckedInstallFolder();
    if (!install) throw std::runtime_error(install.error());
    std::vector<fs::path> found;
    for (const fs::directory_entry& item : fs::directory_iterator(*install)) {
      const fs::file_status status = item.symlink_status();
      if (!fs::is_regular_file(status) || (status.permissions() & fs::perms::owner_exec) == fs::perms::none)
        continue;
      found.push_back(item.path());
    }
    for (const fs::path& file : found) {
      const std::string lower = AsciiLower(file.filename().string());
      const bool excluded = std::any_of(std::begin(kExcludedExecutableParts), std::end(kExcludedExecutableParts),
                                        [&](std::string_view part) {
                                          return lower.find(part) != std::string::npos;
                                        });
      if (excluded) continue;
      Debug::Log(LogLine("executable found in the install folder: ") + file.string());
      return file;
    }
  } catch (const std::exception& error) {
    Debug::LogWarning(LogLine("cannot search the install folder: ") + error.what());
  }
  return std::nullopt;
}

void ClientUpdater::RestartClient() {
  Debug::Log(LogLine("restarting the client."), this);
  const std::optional<fs::path> executable = ResolveExecutablePath();
  if (!executable || executable->empty()) {
    Debug::LogError(LogLine("no executable to restart."), this);
    SetStatus(kNoExecutableText);
    StartCoroutine(QuitAfter(kQuitDelaySeconds));
    return;
  }
  const fs::path folder = executable->parent_path();
  const std::vector<std::string> arguments = Application::commandLineArgs();

  if (Result<void> started = startProcess(*executable, arguments, folder); started) {
    Debug::Log(LogLine("started the new instance."), this);
    Application::Quit();
    return;
  } else {
    Debug::LogWarning(LogLine("direct start failed: ") + started.error(), this);
  }

  const fs::path script = folder / kRestartScriptName;
  std::vector<std::string> scriptArguments{script.string(), executable->filename().string()};
  scriptArguments.insert(scriptArguments.end(), arguments.begin(), arguments.end());
  Result<void> scripted = Files::WriteFileAtomic(script, kRestartScript, 0600);
  if (scripted) scripted = startProcess(fs::path(kRestartShell), scriptArguments, folder);
  if (scripted) {
    Debug::Log(LogLine("started the new instance through the restart script."), this);
    Application::Quit();
    return;
  }
  Debug::LogWarning(LogLine("script start failed: ") + scripted.error(), this);

  std::vector<std::string> commandArguments{"-C", folder.string(), "--", executable->string()};
  commandArguments.insert(commandArguments.end(), arguments.begin(), arguments.end());
  if (Result<void> commanded = startProcess(fs::path(kCommandProgram), commandArguments, {}); commanded) {
    Debug::Log(LogLine("started the new instance through the command runner."), this);
    Application::Quit();
    return;
  } else {
    Debug::LogWarning(LogLine("command start failed: ") + commanded.error(), this);
  }

  Debug::LogError(LogLine("the client could not be restarted."), this);
  SetStatus(kRestartFailedText);
  StartCoroutine(QuitAfter(kQuitDelaySeconds));
}

Task ClientUpdater::QuitAfter(float seconds) {
  co_await WaitForSeconds(seconds);
  Application::Quit();
}

}  // namespace tessivane::startup
