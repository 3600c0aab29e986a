#pragma once
// bzip2 streams (the blocks of delta patches), decoded with a bound on the output so that a small
// hostile input cannot expand into memory without end.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/platform/Result.h"

namespace engine {

class Bzip2 {
 public:
  // Decodes the one bzip2 stream at the start of `bytes`; bytes after its end are ignored. Fails for
  // an invalid or truncated stream and for output above `maxSize` bytes.
  static Result<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> bytes, std::size_t maxSize);

  // One bzip2 stream holding `bytes` (block size 900 KB).
  static Result<std::vector<std::uint8_t>> Compress(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
