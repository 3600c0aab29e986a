#pragma once
// A regular file read by ranges at given offsets (pread), so a large input such as the old file of a
// delta patch is never held whole: only the range being worked on is in memory.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/platform/Result.h"

namespace engine {

class RandomAccessFile {
 public:
  static Result<RandomAccessFile> Open(const std::filesystem::path& path, std::uint64_t maxBytes);
  RandomAccessFile() = default;
  ~RandomAccessFile();
  RandomAccessFile(RandomAccessFile&& other) noexcept;
  RandomAccessFile& operator=(RandomAccessFile&& other) noexcept;
  RandomAccessFile(const RandomAccessFile&) = delete;
  RandomAccessFile& operator=(const RandomAccessFile&) = delete;

  // The size when it was opened.
  std::uint64_t size() const { return size_; }
  // Exactly out.size() bytes from `offset`; a range past the size, or a file cut short since, fails.
  Result<void> ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const;

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::string name_;
};

}  // namespace engine
