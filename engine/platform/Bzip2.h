#pragma once
// bzip2 streams (the blocks of delta patches), decoded with a bound on the output so that a small
// hostile input cannot expand into memory without end.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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

// Decodes one bzip2 stream piece by piece, so its output need not be held whole. The input span must
// outlive the reader. Reading past the stream's end gives 0 bytes; more than `maxSize` bytes in all
// is an error, as is a stream that ends early or is corrupt.
class Bzip2Reader {
 public:
  // Fills `into` with the stream's next input bytes and says how many (0: the input has ended).
  using Source = std::function<Result<std::size_t>(std::span<std::uint8_t> into)>;

  Bzip2Reader(std::span<const std::uint8_t> bytes, std::uint64_t maxSize);
  // The input read piece by piece from `source`, so it need not be held whole either.
  Bzip2Reader(Source source, std::uint64_t maxSize);
  ~Bzip2Reader();
  Bzip2Reader(Bzip2Reader&&) noexcept;
  Bzip2Reader& operator=(Bzip2Reader&&) noexcept;

  // Fills `out` as far as the stream goes; fewer bytes only at the stream's end.
  Result<std::size_t> Read(std::span<std::uint8_t> out);
  bool finished() const;
  std::uint64_t produced() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
