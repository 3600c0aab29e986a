#pragma once
// Starting other programs: always by an argument vector, never through a shell, and detached, so the
// new process outlives the player and leaves no zombie behind.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Result.h"

namespace engine {

class Process {
 public:
  // Starts `program` with `arguments` (argv[1] onwards; argv[0] is the program's path) in its own
  // session, in `workingFolder` when one is given. A program name without a "/" is looked up on PATH.
  // Success means the program was executed; the new process is not watched.
  static Result<void> StartDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                    const std::filesystem::path& workingFolder = {});

  // The first executable file of that name in the PATH folders.
  static Result<std::filesystem::path> FindProgram(std::string_view name);

  // The running program's own file. After an update replaced that file, this is still its path.
  static Result<std::filesystem::path> CurrentExecutablePath();
};

}  // namespace engine
