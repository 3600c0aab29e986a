/*
 * Implements the places a reply body can go, each driven through Prepare, Begin, Receive and
 * Complete, where a returned text means refusal and an empty result means carry on. The memory
 * handler collects bytes up to a cap, and the texture handler passes its bytes to such a buffer
 * and decodes them in Complete. The file handler streams into a temporary file and renames it over
 * the target at the end. Its open descriptor and temporary path record what still needs cleaning
 * up, and Discard releases both.
 */
#include "engine/net/DownloadHandler.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/net/WebRequest.h"

namespace engine {
namespace {

std::string TooLarge(std::uint64_t size, std::size_t limit) {
  return "reply of " + std::to_string(size) + " bytes exceeds the limit of " + std::to_string(limit) + " bytes";
}

// Reads errno, so call it straight after the failed call, before any cleanup that could overwrite
// the value.
std::string SystemError(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

DownloadHandler::~DownloadHandler() = default;

std::string DownloadHandler::text() const { return {}; }

const std::vector<std::uint8_t>& DownloadHandler::data() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::vector<std::uint8_t> kNone;
  return kNone;
}

std::string DownloadHandlerBuffer::text() const { return std::string(bytes_.begin(), bytes_.end()); }

DownloadHandler::Refusal DownloadHandlerBuffer::Begin(std::int64_t contentLength) {
  bytes_.clear();
  // An unannounced length (-1) passes here and is left to the check in Receive. A length equal to
  // the cap is accepted.
  if (contentLength > 0 && static_cast<std::uint64_t>(contentLength) > maxBytes_) {
    return TooLarge(static_cast<std::uint64_t>(contentLength), maxBytes_);
  }
  // A server may announce a length it never sends, so only a modest amount is taken up front.
  if (contentLength > 0) bytes_.reserve(std::min<std::size_t>(contentLength, 4u << 20));
  return {};
}

DownloadHandler::Refusal DownloadHandlerBuffer::Receive(std::span<const std::uint8_t> bytes) {
  // Counts what really arrives, since the announced length may be absent or wrong. A piece that
  // would cross the cap is refused whole.
  if (bytes_.size() + bytes.size() > maxBytes_) return TooLarge(bytes_.size() + bytes.size(), maxBytes_);
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return {};
}

DownloadHandlerFile::DownloadHandlerFile(std::filesystem::path path) : path_(std::move(path)) {}

DownloadHandlerFile::~DownloadHandlerFile() { Discard(); }

DownloadHandler::Refusal DownloadHandlerFile::Prepare() {
  // Releases anything left from an earlier run, whose descriptor would otherwise be lost when fd_
  // is overwritten.
  Discard();
  // Beside the target, so the final rename stays on one file system and is atomic.
  std::string pattern = path_.string() + ".part-XXXXXX";
  // mkostemp replaces the six X characters in place, so the pattern must be writable and
  // afterwards holds the real name.
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) return SystemError("cannot create a temporary file for", path_);
  temporaryPath_ = pattern;
  return {};
}

DownloadHandler::Refusal DownloadHandlerFile::Receive(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0) return "the download file is not open";
  const std::uint8_t* next = bytes.data();
  std::size_t left = bytes.size();
  // write may take fewer bytes than offered: if it takes 6 of 10, the next round starts 6 further
  // on with 4 left. A call interrupted by a signal is simply repeated.
  while (left > 0) {
    const ssize_t written = ::write(fd_, next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return SystemError("cannot write", temporaryPath_);
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  return {};
}

DownloadHandler::Refusal DownloadHandlerFile::Complete(bool usable) {
  if (!usable || fd_ < 0) {
    Discard();
    return {};
  }
  // NOTE: flushed before the rename so a crash right after cannot leave a short file under the
  // target's name.
  if (::fsync(fd_) != 0) {
    // The message is built before Discard because close and unlink can change errno.
    Refusal refusal = SystemError("cannot flush", temporaryPath_);
    Discard();
    return refusal;
  }
  const int closed = ::close(fd_);
  // Cleared even if close failed, so that Discard cannot close the same number again after it may
  // have been reused.
  fd_ = -1;
  if (closed != 0) {
    Refusal refusal = SystemError("cannot close", temporaryPath_);
    Discard();
    return refusal;
  }
  if (std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
    Refusal refusal = SystemError("cannot move the download to", path_);
    Discard();
    return refusal;
  }
  // The temporary name is gone after the rename; clearing it leaves Discard, which the destructor
  // also calls, nothing to remove.
  temporaryPath_.clear();
  return {};
}

// Can be called repeatedly and in any state, because each half checks and then resets its own
// field.
void DownloadHandlerFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporaryPath_.empty()) {
    ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
  }
}

DownloadHandlerTexture::DownloadHandlerTexture(ImageLimits limits, std::size_t maxBytes)
    : buffer_(maxBytes), limits_(limits) {}

const DecodedImage* DownloadHandlerTexture::GetContent(const WebRequest& request) {
  // The cast gives null for a null handler as well as for one of another type. The returned
  // picture belongs to the handler, so the pointer must not outlive it or a later Begin.
  const auto* handler = dynamic_cast<const DownloadHandlerTexture*>(request.downloadHandler());
  return handler != nullptr ? handler->texture() : nullptr;
}

DownloadHandler::Refusal DownloadHandlerTexture::Begin(std::int64_t contentLength) {
  // Drops an earlier picture so it cannot be taken for the result of the new transfer.
  image_.reset();
  return buffer_.Begin(contentLength);
}

DownloadHandler::Refusal DownloadHandlerTexture::Receive(std::span<const std::uint8_t> bytes) {
  return buffer_.Receive(bytes);
}

DownloadHandler::Refusal DownloadHandlerTexture::Complete(bool usable) {
  if (!usable) return {};
  // Decoding waits until here because it needs the whole body. The raw bytes stay in the buffer,
  // so data() still works afterwards.
  ImageDecodeResult decoded = DecodeImage(buffer_.data(), limits_);
  if (!decoded.image) return "cannot use the picture: " + decoded.error;
  image_ = std::move(decoded.image);
  return {};
}

}  // namespace engine
