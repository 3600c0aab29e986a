#pragma once
// DeltaPatcher: rebuilds a new file from the installed one and a bsdiff 4 delta (three bzip2 blocks:
// control triples, difference bytes, extra bytes). Deltas come from outside: every length and offset
// is checked before use, no block may decode to more than the new file needs, and the control entries
// are bounded by the bytes they write, so the work is linear in the new file. The new file is
// produced piece by piece, so neither it nor the decoded blocks are ever held whole; the old file and
// the delta can be read by ranges as the patch reaches them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/platform/Result.h"

namespace tessivane::startup {

class DeltaPatcher {
 public:
  // Largest new file a delta may announce.
  static constexpr std::uint64_t kMaxNewSize = std::uint64_t{4} << 30;
  static constexpr std::size_t kHeaderBytes = 32;

  // Receives the new file in order; false stops the patch as failed.
  using Sink = std::function<bool(std::string_view bytes)>;
  // A file read by ranges: `read` fills `out` from `offset` (a range within `size`).
  struct Input {
    std::uint64_t size = 0;
    std::function<engine::Result<void>(std::uint64_t offset, std::span<std::uint8_t> out)> read;
  };

  static engine::Result<void> Apply(std::span<const std::uint8_t> old, std::span<const std::uint8_t> delta,
                                    const Sink& sink, std::uint64_t maxNewSize = kMaxNewSize);
  // The old file and the delta read by the ranges the patch reaches, so neither is held whole.
  static engine::Result<void> Apply(const Input& old, const Input& delta, const Sink& sink,
                                    std::uint64_t maxNewSize = kMaxNewSize);
  // The whole new file in memory.
  static engine::Result<std::vector<std::uint8_t>> Apply(std::span<const std::uint8_t> old,
                                                         std::span<const std::uint8_t> delta,
                                                         std::uint64_t maxNewSize = kMaxNewSize);

  // The bzip2 stream at [offset, offset + count) of `data`, decoded whole up to `maxSize` bytes.
  static engine::Result<std::vector<std::uint8_t>> DecompressBlock(std::span<const std::uint8_t> data,
                                                                   std::size_t offset, std::size_t count,
                                                                   std::size_t maxSize);

  // The 8-byte sign-and-magnitude little-endian offset of the format (bit 63 is the sign).
  static std::int64_t ReadOffset(const std::uint8_t* bytes);
};

}  // namespace tessivane::startup
