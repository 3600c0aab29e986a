/*
 * Opens a file, checks its kind and size on the open descriptor, and maps it privately for
 * reading. The descriptor is closed on every path after that, since a mapping outlives it. The
 * object then owns the mapping: moves hand it over and leave the source empty, and Release unmaps
 * it.
 */
#include "engine/platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace engine {

Result<MappedFile> MappedFile::Open(const std::filesystem::path& path, std::size_t maxBytes) {
  // Non-blocking, so a named pipe in its place cannot hold the frame before the check below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Fail("cannot open " + path.string() + ": " + std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Fail(path.string() + " is not a regular file");
  }
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return Fail(path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
  }
  MappedFile file;
  file.size_ = static_cast<std::size_t>(info.st_size);
  // mmap refuses a length of zero, so an empty file keeps the null pointer and size 0.
  if (file.size_ > 0) {
    void* mapped = ::mmap(nullptr, file.size_, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) {
      // Saved first, since close may overwrite errno.
      const int error = errno;
      ::close(fd);
      return Fail("cannot map " + path.string() + ": " + std::strerror(error));
    }
    ::madvise(mapped, file.size_, MADV_SEQUENTIAL);
    file.data_ = static_cast<const std::uint8_t*>(mapped);
  }
  ::close(fd);
  return file;
}

MappedFile::~MappedFile() { Release(); }

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    // Unmaps the current pages first; overwriting data_ would leak them.
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void MappedFile::Release() noexcept {
  // munmap needs the size given to mmap, so data_ and size_ change together.
  if (data_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace engine
