// Archive bytes extracted into a scratch folder. Whatever the input, nothing may appear outside the
// output folder, no link may appear inside it, and a failed extraction leaves no output folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/ZipArchive.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Scratch() {
  static const fs::path scratch = [] {
    std::string pattern = (fs::temp_directory_path() / "tessivane-fuzz-zip-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return fs::path(pattern);
  }();
  return scratch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path out = Scratch() / "out";
  const engine::ZipLimits limits{.maxEntries = 256, .maxTotalBytes = 8u << 20, .maxEntryBytes = 4u << 20};
  const auto extracted = engine::ZipArchive::ExtractToFolder(std::span(data, size), out, limits);
  if (!extracted && fs::exists(fs::symlink_status(out))) __builtin_trap();
  for (const auto& entry : fs::recursive_directory_iterator(Scratch())) {
    const fs::path relative = entry.path().lexically_relative(Scratch());
    if (relative.empty() || *relative.begin() != "out") __builtin_trap();
    if (entry.is_symlink()) __builtin_trap();
  }
  if (!engine::Files::RemoveTree(out)) std::abort();
  return 0;
}
