#pragma once
// Extraction of zip archives that come from outside (update packages). Every entry is checked before
// anything is written: unsafe names, links, special files, encrypted entries, duplicate names and
// archives over the bounds are refused. Sizes are counted as the data is decoded, not taken from the
// headers. Nothing is written outside the target folder, and a failed extraction removes what it
// wrote. Failures come back as values.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/platform/Result.h"

namespace engine {

struct ZipLimits {
  std::size_t maxEntries = 65535;
  std::uint64_t maxTotalBytes = std::uint64_t{4} << 30;
  std::uint64_t maxEntryBytes = std::uint64_t{2} << 30;
};

struct ZipExtraction {
  std::size_t files = 0;
  std::size_t folders = 0;
  std::uint64_t bytes = 0;
};

class ZipArchive {
 public:
  // Extracts every entry under `folder` (created when missing). An existing file is never
  // overwritten: it fails the extraction. Names are taken as UTF-8 (legacy names are converted).
  static Result<ZipExtraction> ExtractToFolder(const std::filesystem::path& archive,
                                               const std::filesystem::path& folder, const ZipLimits& limits = {});
  static Result<ZipExtraction> ExtractToFolder(std::span<const std::uint8_t> archive,
                                               const std::filesystem::path& folder, const ZipLimits& limits = {});
};

}  // namespace engine
