/*
 * Opens a regular file read-only and serves reads at absolute offsets. Open checks the file's kind
 * and size on the descriptor it has just opened, then hands that descriptor to the returned
 * object, which closes it on destruction. ReadAt checks each range against the size recorded by
 * Open and keeps no position between calls.
 */
#include "engine/platform/RandomAccessFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

Result<RandomAccessFile> RandomAccessFile::Open(const std::filesystem::path& path, std::uint64_t maxBytes) {
  // Non-blocking, so a named pipe in its place cannot hold the caller before the check below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Fail("cannot open " + path.string() + ": " + std::strerror(errno));
  struct stat info {};
  // Checking the descriptor rather than the path means the file tested is the one later read, even
  // if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Fail(path.string() + " is not a regular file");
  }
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return Fail(path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
  }
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  // From here the object owns the descriptor; the earlier returns had to close it themselves.
  RandomAccessFile file;
  file.fd_ = fd;
  file.size_ = static_cast<std::uint64_t>(info.st_size);
  file.name_ = path.string();
  return file;
}

RandomAccessFile::~RandomAccessFile() {
  if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor does not close the descriptor a second time.
RandomAccessFile::RandomAccessFile(RandomAccessFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)), name_(std::move(other.name_)) {}

RandomAccessFile& RandomAccessFile::operator=(RandomAccessFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
    name_ = std::move(other.name_);
  }
  return *this;
}

Result<void> RandomAccessFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  // Subtracting after the first test cannot wrap, as adding offset and length could. With size 100
  // and offset 90, up to 10 bytes pass.
  if (offset > size_ || out.size() > size_ - offset) return Fail("read past the end of " + name_);
  std::size_t done = 0;
  while (done < out.size()) {
    // pread may deliver fewer bytes than asked, so each round continues after those already read.
    const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fail("cannot read " + name_ + ": " + std::strerror(errno));
    if (got == 0) return Fail(name_ + " was cut short while it was read");
    done += static_cast<std::size_t>(got);
  }
  return {};
}

}  // namespace engine
