#pragma once
// Whole files and trees of files as values, for tests that compare folders byte for byte and mode
// for mode.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace testing_support {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every regular file under `root` by its relative path: its bytes and its permission bits.
inline std::map<std::string, std::pair<std::string, unsigned>> TreeOf(const std::filesystem::path& root) {
  std::map<std::string, std::pair<std::string, unsigned>> files;
  if (!std::filesystem::exists(root)) return files;
  for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
    if (!item.is_regular_file()) continue;
    struct stat info {};
    ::stat(item.path().c_str(), &info);
    files[std::filesystem::relative(item.path(), root).generic_string()] = {ReadWholeFile(item.path()),
                                                                            info.st_mode & 0777u};
  }
  return files;
}

}  // namespace testing_support
