/*
 * Signs and verifies with Ed25519 through OpenSSL's EVP interface, taking and returning keys and
 * signatures as hexadecimal text. Incoming text goes through FromHex and a length check before
 * OpenSSL sees it, and raw results go out through ToHex. Sign and PublicKeyOf share the same
 * private key loading, while PublicKeyOf and Generate share the same public key export. OpenSSL
 * objects are held by owning pointers, so early returns release them.
 */
#include "engine/platform/Signature.h"

#include <openssl/evp.h>

#include <memory>

namespace engine {
namespace {

// Deleter that lets unique_ptr release a key with OpenSSL's own function; a null key is never
// passed to it.
struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kSignatureBytes = 64;

// Returns 0 to 15, or -1 for any other character. Both cases are accepted: 'b' and 'B' give 11.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

const unsigned char* Data(const std::string& bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }

// The length is tested as well as the decoding because FromHex accepts any even length, including
// empty text, which decodes to zero bytes.
Result<Key> PrivateKey(std::string_view privateKeyHex) {
  Result<std::string> seed = FromHex(privateKeyHex);
  if (!seed || seed->size() != kKeyBytes) return Fail("an Ed25519 private key is 32 bytes of hexadecimal text");
  Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, Data(*seed), seed->size()));
  if (!key) return Fail("the Ed25519 private key was refused");
  return key;
}

// Works for a key loaded from a seed as well as a generated one, since OpenSSL derives the public
// half. The length goes in as the buffer's capacity and comes back as the bytes written, so it is
// compared again afterwards.
Result<std::string> RawPublic(EVP_PKEY* key) {
  std::string raw(kKeyBytes, '\0');
  std::size_t length = raw.size();
  if (EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(raw.data()), &length) != 1 ||
      length != kKeyBytes)
    return Fail("cannot read the Ed25519 public key");
  return ToHex({reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()});
}

}  // namespace

std::string ToHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 15]);
  }
  return text;
}

Result<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return Fail("odd length of hexadecimal text");
  std::string bytes(hex.size() / 2, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int high = HexDigit(hex[2 * i]);
    const int low = HexDigit(hex[2 * i + 1]);
    if (high < 0 || low < 0) return Fail("not a hexadecimal digit");
    // The first digit is the high half: "4f" gives 4 * 16 + 15 = 79. Values above 127 keep their
    // bit pattern in the char, and Data reads them back as unsigned.
    bytes[i] = static_cast<char>(high * 16 + low);
  }
  return bytes;
}

// Malformed input and a wrong signature both give false, so a caller cannot tell them apart from
// the result.
bool Ed25519::Verify(std::string_view publicKeyHex, std::span<const std::uint8_t> message,
                     std::string_view signatureHex) {
  Result<std::string> publicKey = FromHex(publicKeyHex);
  Result<std::string> signature = FromHex(signatureHex);
  if (!publicKey || publicKey->size() != kKeyBytes || !signature || signature->size() != kSignatureBytes)
    return false;
  Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, Data(*publicKey), publicKey->size()));
  Context context(EVP_MD_CTX_new());
  if (!key || !context) return false;
  // The digest argument stays null because Ed25519 does its own hashing; OpenSSL refuses a
  // separate digest here.
  if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  // Only 1 means a match. Zero and negative results both count as failure, so the value must not
  // be used as a plain truth value. Ed25519 takes the whole message in this one call.
  return EVP_DigestVerify(context.get(), Data(*signature), signature->size(), message.data(), message.size()) == 1;
}

bool Ed25519::Verify(std::string_view publicKeyHex, std::string_view message, std::string_view signatureHex) {
  return Verify(publicKeyHex, {reinterpret_cast<const std::uint8_t*>(message.data()), message.size()},
                signatureHex);
}

Result<std::string> Ed25519::Sign(std::string_view privateKeyHex, std::string_view message) {
  Result<Key> key = PrivateKey(privateKeyHex);
  if (!key) return Fail(key.error());
  Context context(EVP_MD_CTX_new());
  if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key->get()) != 1)
    return Fail("cannot start an Ed25519 signature");
  std::string signature(kSignatureBytes, '\0');
  // Passed in as the room available and set by OpenSSL to the size written, which must be the full
  // 64 bytes.
  std::size_t length = signature.size();
  if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1 ||
      length != kSignatureBytes)
    return Fail("the Ed25519 signature failed");
  return ToHex({reinterpret_cast<const std::uint8_t*>(signature.data()), signature.size()});
}

Result<std::string> Ed25519::PublicKeyOf(std::string_view privateKeyHex) {
  Result<Key> key = PrivateKey(privateKeyHex);
  if (!key) return Fail(key.error());
  return RawPublic(key->get());
}

// Makes a fresh key, then exports its seed and public half as text. The seed is the form
// PrivateKey accepts, so the returned private text can go straight to Sign or PublicKeyOf.
Result<Ed25519KeyPair> Ed25519::Generate() {
  EVP_PKEY* made = nullptr;
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519,
                                                                                          nullptr),
                                                                      &EVP_PKEY_CTX_free);
  if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &made) != 1)
    return Fail("cannot make an Ed25519 key");
  // Takes ownership at once, so the failure returns below still free the generated key.
  Key key(made);
  std::string seed(kKeyBytes, '\0');
  std::size_t length = seed.size();
  if (EVP_PKEY_get_raw_private_key(key.get(), reinterpret_cast<unsigned char*>(seed.data()), &length) != 1)
    return Fail("cannot read the new Ed25519 key");
  Result<std::string> publicKey = RawPublic(key.get());
  if (!publicKey) return Fail(publicKey.error());
  return Ed25519KeyPair{ToHex({reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size()}), *publicKey};
}

}  // namespace engine
