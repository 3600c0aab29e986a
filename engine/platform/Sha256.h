#pragma once
// SHA-256 digests of bytes and of files (read in chunks, so size does not matter), and their text as
// 64 lower-case hexadecimal digits (the form sha256sum prints).

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/Result.h"

namespace engine {

class Sha256 {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  Sha256();
  ~Sha256();
  Sha256(Sha256&&) noexcept;
  Sha256& operator=(Sha256&&) noexcept;

  void Update(std::span<const std::uint8_t> bytes);
  void Update(std::string_view bytes);
  // The digest of everything given so far; the object then starts over.
  Digest Final();

  static Digest Of(std::span<const std::uint8_t> bytes);
  static Digest Of(std::string_view bytes);
  static std::string Hex(const Digest& digest);
  static std::string HexOf(std::span<const std::uint8_t> bytes) { return Hex(Of(bytes)); }
  static std::string HexOf(std::string_view bytes) { return Hex(Of(bytes)); }
  static Result<std::string> HexOfFile(const std::filesystem::path& path);

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

}  // namespace engine
