#pragma once
// A regular file mapped read-only into memory, so large inputs (the old file of a delta patch) are
// read on demand by the kernel instead of copied whole. An empty file maps to an empty span.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/platform/Result.h"

namespace engine {

class MappedFile {
 public:
  static Result<MappedFile> Open(const std::filesystem::path& path, std::size_t maxBytes);
  MappedFile() = default;
  ~MappedFile();
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

 private:
  void Release() noexcept;
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace engine
