#pragma once
// Where a request's reply body goes: kept in memory (buffer), written to a file, or decoded into a
// picture (texture). The request drives the handler; game code reads it once the request is done.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/Image.h"

namespace engine {

class WebRequest;
namespace detail {
struct WebRequestState;
}

class DownloadHandler {
 public:
  virtual ~DownloadHandler();
  DownloadHandler() = default;
  DownloadHandler(const DownloadHandler&) = delete;
  DownloadHandler& operator=(const DownloadHandler&) = delete;

  // The reply body as text and as bytes; empty for handlers that keep no bytes (file).
  virtual std::string text() const;
  virtual const std::vector<std::uint8_t>& data() const;

 protected:
  // An error text stops the transfer and makes the request a data processing error.
  using Refusal = std::optional<std::string>;

  // Called once when the request is sent.
  virtual Refusal Prepare() { return {}; }
  // The final reply's headers are in (after redirects); contentLength is -1 when not announced.
  virtual Refusal Begin(std::int64_t contentLength) { return {}; }
  virtual Refusal Receive(std::span<const std::uint8_t> bytes) = 0;
  // The transfer has ended; called once. `usable` is true for a complete reply with a status below
  // 400; only then may the handler keep what it made. A refusal must leave nothing behind.
  virtual Refusal Complete(bool usable) = 0;

 private:
  friend struct detail::WebRequestState;
};

// Keeps the body in memory, up to a cap (replies are outside input).
class DownloadHandlerBuffer : public DownloadHandler {
 public:
  static constexpr std::size_t kDefaultMaxBytes = 64u << 20;
  explicit DownloadHandlerBuffer(std::size_t maxBytes = kDefaultMaxBytes) : maxBytes_(maxBytes) {}

  std::string text() const override;
  const std::vector<std::uint8_t>& data() const override { return bytes_; }

 protected:
  Refusal Begin(std::int64_t contentLength) override;
  Refusal Receive(std::span<const std::uint8_t> bytes) override;
  Refusal Complete(bool usable) override { return {}; }

  std::vector<std::uint8_t> bytes_;

 private:
  std::size_t maxBytes_;
};

// Writes the body to a file. The bytes go to a temporary file beside the target, which replaces the
// target only once the whole reply has arrived, so a failed download never damages what was there.
// The file is private to the user (mode 0600).
class DownloadHandlerFile : public DownloadHandler {
 public:
  explicit DownloadHandlerFile(std::filesystem::path path);
  ~DownloadHandlerFile() override;

  const std::filesystem::path& path() const { return path_; }
  // The temporary file while the transfer runs; empty before and after.
  const std::filesystem::path& temporaryPath() const { return temporaryPath_; }

 protected:
  Refusal Prepare() override;
  Refusal Receive(std::span<const std::uint8_t> bytes) override;
  Refusal Complete(bool usable) override;

 private:
  void Discard();

  std::filesystem::path path_;
  std::filesystem::path temporaryPath_;
  int fd_ = -1;
};

// Decodes a PNG or JPEG reply into pixels. Bytes that are not a picture, or a picture over the size
// limits, make the request a data processing error.
class DownloadHandlerTexture : public DownloadHandler {
 public:
  static constexpr std::size_t kDefaultMaxBytes = 32u << 20;
  explicit DownloadHandlerTexture(ImageLimits limits = {}, std::size_t maxBytes = kDefaultMaxBytes);

  // The decoded picture, or none (not done, failed, or not a picture).
  const DecodedImage* texture() const { return image_ ? &*image_ : nullptr; }
  const std::vector<std::uint8_t>& data() const override { return buffer_.data(); }
  // The picture of a request whose handler is a texture handler, else none.
  static const DecodedImage* GetContent(const WebRequest& request);

 protected:
  Refusal Begin(std::int64_t contentLength) override;
  Refusal Receive(std::span<const std::uint8_t> bytes) override;
  Refusal Complete(bool usable) override;

 private:
  // The raw bytes are collected by an inner buffer so the same cap applies.
  struct Collector : DownloadHandlerBuffer {
    using DownloadHandlerBuffer::Begin;
    using DownloadHandlerBuffer::DownloadHandlerBuffer;
    using DownloadHandlerBuffer::Receive;
  };
  Collector buffer_;
  ImageLimits limits_;
  std::optional<DecodedImage> image_;
};

}  // namespace engine
