// Ed25519 against the RFC 8032 vectors, streamed bzip2 reads, mapped files and streamed atomic writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Bzip2.h"
#include "engine/platform/Files.h"
#include "engine/platform/Signature.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using namespace engine;

// RFC 8032, 7.1, TEST 2: a one-byte message.
constexpr const char* kSeed = "4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb";
// The public key that belongs to the seed, as 64 hex digits for 32 bytes.
constexpr const char* kPublic = "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c";
// 128 hex digits for the 64 bytes of an Ed25519 signature.
constexpr const char* kSignature =
    "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da"
    "085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00";

TEST(Ed25519, MatchesTheRfcVectorAndRefusesAnyChange) {
  const std::string message = "\x72";
  EXPECT_EQ(*Ed25519::PublicKeyOf(kSeed), kPublic);
  // Ed25519 signatures are deterministic, so the result can be compared with a fixed text.
  EXPECT_EQ(*Ed25519::Sign(kSeed, message), kSignature);
  EXPECT_TRUE(Ed25519::Verify(kPublic, message, kSignature));
  std::string otherSignature = kSignature;
  // Swaps one digit for another valid one, here 'd' for '0', so the text still decodes to 64 bytes
  // and the signature check itself must refuse it.
  otherSignature[10] = otherSignature[10] == '0' ? '1' : '0';
  // Besides a changed message and signature, these are inputs of the wrong form: empty, one byte
  // too long, one byte too short, and not hex. Verify answers false for them as well.
  const struct {
    std::string key, message, signature;
  } refused[] = {
      {kPublic, "\x73", kSignature},
      {kPublic, message, otherSignature},
      {kPublic, message, ""},
      {kPublic, message, std::string(kSignature) + "00"},
      {"", message, kSignature},
      {std::string(kPublic).substr(2), message, kSignature},
      {kPublic, message, "zz" + std::string(kSignature).substr(2)},
  };
  for (const auto& r : refused) EXPECT_FALSE(Ed25519::Verify(r.key, r.message, r.signature));
  auto pair = Ed25519::Generate();
  ASSERT_TRUE(pair);
  EXPECT_TRUE(Ed25519::Verify(pair->publicKeyHex, "m", *Ed25519::Sign(pair->privateKeyHex, "m")));
  // Three digits cannot be a 32-byte seed, so signing reports an error.
  EXPECT_FALSE(Ed25519::Sign("abc", "m"));
}

TEST(Bzip2Reader, ReadsInPiecesAndEnforcesItsBound) {
  std::vector<std::uint8_t> data(300000);
  // The pattern repeats every 251 bytes, which does not divide the 4096-byte piece, so a lost or
  // repeated piece would show in the comparison.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 % 251);
  const auto packed = *Bzip2::Compress(data);
  Bzip2Reader reader(packed, data.size());
  std::vector<std::uint8_t> out, piece(4096);
  for (;;) {
    auto got = reader.Read(piece);
    ASSERT_TRUE(got) << got.error();
    out.insert(out.end(), piece.begin(), piece.begin() + static_cast<long>(*got));
    // A read shorter than the piece marks the end. 300000 bytes make 73 full pieces and a last one
    // of 992.
    if (*got < piece.size()) break;
  }
  EXPECT_TRUE(reader.finished());
  EXPECT_EQ(out, data);
  // One byte less than the data needs: the read must fail, not return a shortened result.
  Bzip2Reader capped(packed, data.size() - 1);
  std::vector<std::uint8_t> all(data.size());
  EXPECT_FALSE(capped.Read(all));
  // The end of a bzip2 stream holds its closing mark and the checksum of the whole, so this cut
  // damages the ending.
  std::vector<std::uint8_t> cut(packed.begin(), packed.end() - 10);
  Bzip2Reader truncated(cut, data.size());
  // The data may all come out before the missing trailer is noticed: reading on reports it.
  bool failed = false;
  // Stops at the first failure; three reads are enough for the error to appear once the data has
  // run out.
  for (int i = 0; i < 3 && !failed && !truncated.finished(); ++i) failed = !truncated.Read(all);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(truncated.finished());
}

TEST(StreamedWrites, AFailedProducerLeavesTheOldFile) {
  testing_support::TemporaryFolder folder;
  testing_support::WriteText(folder / "f", "old content");

  // Writes some bytes before it fails, so the test would notice if they had gone straight into the
  // target.
  auto failing = [](const Files::ByteSink& write) -> Result<void> {
    write("partial");
    return Fail("stopped");
  };
  EXPECT_FALSE(Files::WriteFileAtomicStreamed(folder / "f", failing));
  EXPECT_EQ(testing_support::ReadText(folder / "f"), "old content");
  auto pieces = [](const Files::ByteSink& write) -> Result<void> {
    write("new ");
    write("content");
    return {};
  };
  // The pieces are joined in the order they were written, and the new file gets exactly the mode
  // passed here.
  ASSERT_TRUE(Files::WriteFileAtomicStreamed(folder / "g", pieces, 0750));
  EXPECT_EQ(testing_support::ReadText(folder / "g"), "new content");
  EXPECT_EQ(*Files::Mode(folder / "g"), 0750u);
}

}  // namespace
