#pragma once
// Ed25519 signatures (RFC 8032): checking that trusted metadata comes from the holder of a key, and
// signing it for release tools and tests. Keys and signatures travel as lower-case hexadecimal text.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/Result.h"

namespace engine {

struct Ed25519KeyPair {
  std::string privateKeyHex;  // the 32-byte seed
  std::string publicKeyHex;   // 32 bytes
};

class Ed25519 {
 public:
  // True only for a well-formed 32-byte public key, a well-formed 64-byte signature and a match.
  static bool Verify(std::string_view publicKeyHex, std::span<const std::uint8_t> message,
                     std::string_view signatureHex);
  static bool Verify(std::string_view publicKeyHex, std::string_view message, std::string_view signatureHex);

  static Result<std::string> Sign(std::string_view privateKeyHex, std::string_view message);
  static Result<std::string> PublicKeyOf(std::string_view privateKeyHex);
  static Result<Ed25519KeyPair> Generate();
};

// Hexadecimal text of bytes and back; FromHex fails on odd length or a non-hex digit.
std::string ToHex(std::span<const std::uint8_t> bytes);
Result<std::string> FromHex(std::string_view hex);

}  // namespace engine
