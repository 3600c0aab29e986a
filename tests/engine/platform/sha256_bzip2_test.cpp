// SHA-256 known vectors, streamed files, and bzip2 decoding with its output bound.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Bzip2.h"
#include "engine/platform/Sha256.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using engine::Bzip2;
using engine::Sha256;
using testing_support::TemporaryFolder;

// Copies the characters as they are, for the functions that take a vector of bytes.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Sha256, MatchesKnownVectors) {
  EXPECT_EQ(Sha256::HexOf(std::string_view()), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256::HexOf(std::string_view("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // This message is 56 bytes long. With the padding byte and the 8-byte length it needs 65 bytes,
  // so the padding spills into a second 64-byte block.
  EXPECT_EQ(Sha256::HexOf(Bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(Sha256, StreamsFilesAcrossChunksAndUpdatesIncrementally) {
  TemporaryFolder folder;
  testing_support::WriteText(folder / "million", std::string(1000000, 'a'));
  const char* million = "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";
  EXPECT_EQ(*Sha256::HexOfFile(folder / "million"), million);

  Sha256 hash;
  // 1000 is not a multiple of the 64-byte block: the first update leaves 40 bytes over, which must
  // be carried into the next one.
  for (int i = 0; i < 1000; ++i) hash.Update(std::string(1000, 'a'));
  EXPECT_EQ(Sha256::Hex(hash.Final()), million);
  // With no update in between, the second call gives the digest of an empty message.
  EXPECT_EQ(Sha256::Hex(hash.Final()), Sha256::HexOf(std::string_view())) << "Final starts over";

  EXPECT_FALSE(Sha256::HexOfFile(folder / "missing"));
  // A folder is refused like a missing file.
  EXPECT_FALSE(Sha256::HexOfFile(folder.path()));
}

TEST(Bzip2, RoundTripsAndIgnoresBytesAfterTheStream) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + "\n";
  auto packed = Bzip2::Compress(Bytes(text));
  ASSERT_TRUE(packed);
  // The bound equals the size of the text, so output that just fits must pass.
  auto unpacked = Bzip2::Decompress(*packed, text.size());
  ASSERT_TRUE(unpacked) << unpacked.error();
  EXPECT_EQ(std::string(unpacked->begin(), unpacked->end()), text);

  // Decoding stops at the stream's own end mark, so what follows is not an error.
  packed->insert(packed->end(), {'t', 'a', 'i', 'l'});
  EXPECT_TRUE(Bzip2::Decompress(*packed, text.size()));
  // Empty input still packs into a valid stream, and its empty output fits a bound of zero.
  EXPECT_EQ(Bzip2::Decompress(*Bzip2::Compress({}), 0)->size(), 0u);
}

TEST(Bzip2, ABombHitsTheBoundAndFailsCleanly) {
  const std::vector<std::uint8_t> zeros(std::size_t{32} << 20, 0);
  auto bomb = Bzip2::Compress(zeros);
  ASSERT_TRUE(bomb);
  ASSERT_LT(bomb->size(), 4096u) << "32 MiB of zeros packs into a few hundred bytes";
  // The bound is 1 MiB, 1048576 bytes, against 32 MiB of output. The error has to name that limit,
  // which tells this refusal from a broken stream.
  auto refused = Bzip2::Decompress(*bomb, std::size_t{1} << 20);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("more than 1048576 bytes"), std::string::npos) << refused.error();
  EXPECT_TRUE(Bzip2::Decompress(*bomb, zeros.size())) << "the exact size is within the bound";
}

TEST(Bzip2, RefusesBrokenStreams) {
  // Unpacked this is 100003 bytes, well under the 1 MiB bound used below, so a refusal comes from
  // the stream and not from its size.
  const auto packed = *Bzip2::Compress(Bytes(std::string(100000, 'x') + "end"));
  std::vector<std::uint8_t> flipped = packed;
  // Changes some bits of one byte in the middle and leaves the length and the header as they were.
  flipped[flipped.size() / 2] ^= 0x55;
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"empty", {}},
      {"not bzip2", Bytes("PK\x03\x04 not a bzip2 stream")},
      {"truncated",
       std::vector<std::uint8_t>(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2))},
      {"header only", std::vector<std::uint8_t>(packed.begin(), packed.begin() + 4)},
      {"corrupted", flipped},
  };
  // Each refusal must also carry a message.
  for (const auto& [name, bytes] : cases) {
    auto result = Bzip2::Decompress(bytes, std::size_t{1} << 20);
    EXPECT_FALSE(result) << name;
    EXPECT_FALSE(result.error().empty()) << name;
  }
}

}  // namespace
