/*
 * Computes SHA-256 through libcrypto's incremental digest interface. Each object owns one digest
 * context: Update feeds it, and Final takes the digest and restarts it. The static helpers run
 * that same sequence on a local object, and HexOfFile feeds it chunk by chunk.
 */
#include "engine/platform/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "engine/platform/Files.h"

namespace engine {

// Keeps the OpenSSL type out of the header. Copying is deleted because two owners would free the
// same context.
struct Sha256::Context {
  Context() : ctx(EVP_MD_CTX_new()) {
    if (ctx == nullptr || EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) != 1)
      throw std::runtime_error("SHA-256 is not available from libcrypto");
  }
  ~Context() { EVP_MD_CTX_free(ctx); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  EVP_MD_CTX* ctx;
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {}
// Defaulted here, where Context is complete, because unique_ptr needs the full type to delete it.
Sha256::~Sha256() = default;
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::Update(std::span<const std::uint8_t> bytes) {
  if (!bytes.empty()) EVP_DigestUpdate(context_->ctx, bytes.data(), bytes.size());
}

void Sha256::Update(std::string_view bytes) {
  if (!bytes.empty()) EVP_DigestUpdate(context_->ctx, bytes.data(), bytes.size());
}

Sha256::Digest Sha256::Final() {
  Digest digest{};
  unsigned int length = 0;
  EVP_DigestFinal_ex(context_->ctx, digest.data(), &length);
  // Finalising ends the digest, so the context must be initialised again before the next Update.
  EVP_DigestInit_ex(context_->ctx, EVP_sha256(), nullptr);
  return digest;
}

Sha256::Digest Sha256::Of(std::span<const std::uint8_t> bytes) {
  Sha256 hash;
  hash.Update(bytes);
  return hash.Final();
}

Sha256::Digest Sha256::Of(std::string_view bytes) {
  Sha256 hash;
  hash.Update(bytes);
  return hash.Final();
}

std::string Sha256::Hex(const Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(digest.size() * 2);
  for (std::uint8_t byte : digest) {
    // The high four bits come first: 0xA7 becomes "a7".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

Result<std::string> Sha256::HexOfFile(const std::filesystem::path& path) {
  Sha256 hash;
  Result<void> read = Files::ReadChunks(path, [&](std::string_view chunk) -> Result<void> {
    hash.Update(chunk);
    return {};
  });
  // A failed read discards the partial hash, so no digest of half a file is returned.
  if (!read) return Fail(read.error());
  return Hex(hash.Final());
}

}  // namespace engine
