// Deltas made by the real bsdiff from file pairs apply byte for byte; hostile deltas are refused.

#include <gtest/gtest.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/Bzip2.h"
#include "engine/platform/Files.h"
#include "tessivane/startup/DeltaPatcher.h"
#include "tests/support/RunTool.h"
#include "tests/support/TemporaryFolder.h"

using engine::Bzip2;
using engine::Files;
using tessivane::startup::DeltaPatcher;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The bytes repeat from run to run, since the standard fixes the sequence of mt19937 for a given
// seed; each output is cut to its low 8 bits. Different seeds give unrelated content, which is how
// the tests get new bytes with no real match in the old file.
Bytes Random(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// The stream is a temporary that dies at the end of the statement, so the bytes are flushed and
// the file is closed before the caller starts another process on it.
void Write(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The delta the real tool makes from old to new.
Bytes MadeByBsdiff(const Bytes& oldBytes, const Bytes& newBytes) {
  testing_support::TemporaryFolder folder;
  Write(folder / "old", oldBytes);
  Write(folder / "new", newBytes);
  // An EXPECT, because gtest's ASSERT macros return without a value and so do not compile in a
  // function that returns Bytes.
  EXPECT_EQ(testing_support::RunTool(
                {"bsdiff", (folder / "old").string(), (folder / "new").string(), (folder / "delta").string()}),
            0);
  return *Files::ReadBytes(folder / "delta", 1u << 30);
}

// Writes the form that ReadOffset reads: eight bytes, least significant first, with the top bit of
// the last one as the sign. -5 becomes 05, six zero bytes, then 80. The buffer must already reach
// at + 8, and the value must be above INT64_MIN, whose negation does not fit.
void PutOffset(Bytes& out, std::size_t at, std::int64_t value) {
  std::uint64_t magnitude = value < 0 ? static_cast<std::uint64_t>(-value) : static_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) out[at + i] = static_cast<std::uint8_t>(magnitude >> (8 * i));
  // Set after the loop, which assigns byte 7 and would wipe an earlier sign.
  if (value < 0) out[at + 7] |= 0x80;
}

// The tests pass control entries as three values in a row: the count of difference bytes to add to
// old bytes, the count of extra bytes to copy, and the move of the old position afterwards.
// Offsets({2, 2, 0}) is one such entry, 24 bytes long.
Bytes Offsets(std::initializer_list<std::int64_t> values) {
  Bytes out(values.size() * 8);
  std::size_t at = 0;
  for (std::int64_t v : values) PutOffset(out, (at++) * 8, v);
  return out;
}

// A delta built by hand from decoded blocks, with the header lengths as given or as they are.
Bytes Delta(const Bytes& control, const Bytes& diff, const Bytes& extra, std::int64_t newSize) {
  // Each block is a bzip2 stream of its own. The header gets the compressed lengths of the first
  // two, while newSize goes in unchecked, so a test can announce a size that the blocks do not
  // produce. The extra block's length is stored nowhere: it runs from the end of the difference
  // block to the end of the delta.
  Bytes c = *Bzip2::Compress(control), d = *Bzip2::Compress(diff), e = *Bzip2::Compress(extra);
  Bytes out(32 + c.size() + d.size() + e.size());
  const std::string_view magic = "BSDIFF40";
  std::copy(magic.begin(), magic.end(), out.begin());
  PutOffset(out, 8, static_cast<std::int64_t>(c.size()));
  PutOffset(out, 16, static_cast<std::int64_t>(d.size()));
  PutOffset(out, 24, newSize);
  // std::copy returns the end of what it wrote, which is where the next block has to start.
  auto at = std::copy(c.begin(), c.end(), out.begin() + 32);
  at = std::copy(d.begin(), d.end(), at);
  std::copy(e.begin(), e.end(), at);
  return out;
}

TEST(DeltaPatcher, ReadsSignAndMagnitudeOffsets) {
  const std::uint8_t minusFive[8] = {5, 0, 0, 0, 0, 0, 0, 0x80};
  const std::uint8_t five[8] = {5, 0, 0, 0, 0, 0, 0, 0};
  // All 63 magnitude bits are set and the sign bit is clear: the largest value this form can hold.
  const std::uint8_t big[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_EQ(DeltaPatcher::ReadOffset(minusFive), -5);
  EXPECT_EQ(DeltaPatcher::ReadOffset(five), 5);
  EXPECT_EQ(DeltaPatcher::ReadOffset(big), INT64_MAX);
}

TEST(DeltaPatcher, AppliesDeltasMadeByBsdiffByteForByte) {
  const Bytes base = Random(200000, 1);
  Bytes edited = base;
  // XOR with a non-zero constant changes a byte whatever it was. The steps touch 20 of the 200000
  // bytes, from 1000 to 190487, so old and new stay equal almost everywhere.
  for (std::size_t i = 1000; i < edited.size(); i += 9973) edited[i] ^= 0x5A;
  Bytes grown = base;
  const Bytes tail = Random(70000, 2);
  // The inserted bytes come from another seed, so they have to travel in the delta itself, and the
  // old bytes after 5000 land 70000 places further on.
  grown.insert(grown.begin() + 5000, tail.begin(), tail.end());
  const Bytes shrunk(base.begin() + 20000, base.begin() + 120000);
  const Bytes text = [] {
    std::string s;
    // i * 7 % 1000 comes round again after 1000 lines, so the text is the same 1000 lines three
    // times over and a stretch of it matches the old file in several places.
    for (int i = 0; i < 3000; ++i) s += "line " + std::to_string(i * 7 % 1000) + " of the old build\n";
    return Bytes(s.begin(), s.end());
  }();
  Bytes textNew = text;
  textNew.insert(textNew.begin() + 100, {'n', 'e', 'w', '\n'});
  const struct {
    const char* name;
    Bytes oldBytes, newBytes;
  } cases[] = {
      {"small", {'a', 'b', 'c'}, {'a', 'x', 'c', 'd'}},
      {"one byte to something", {'q'}, Random(5000, 3)},
      // Debian's bsdiff maps both files and cannot take an empty one; the package script copies those.
      {"something to one byte", Random(5000, 4), {'q'}},
      {"edited", base, edited},
      {"grown", base, grown},
      {"shrunk", base, shrunk},
      {"text", text, textNew},
      // 9-byte pieces of the old file in another order: bsdiff's densest control block.
      {"reordered pieces", base,
       [&] {
         std::mt19937 random(8);
         Bytes pieces;
         while (pieces.size() < 60000) {
           // The start is at most size - 10, so nine bytes from it stay inside base. The loop ends
           // after 6667 pieces, at 60003 bytes.
           const std::size_t at = random() % (base.size() - 9);
           pieces.insert(pieces.end(), base.begin() + at, base.begin() + at + 9);
         }
         return pieces;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto made = DeltaPatcher::Apply(c.oldBytes, MadeByBsdiff(c.oldBytes, c.newBytes));
    // Has to stop the test on failure, as the next line dereferences the result.
    ASSERT_TRUE(made) << made.error();
    EXPECT_TRUE(*made == c.newBytes);
  }
}

// Built by hand (bsdiff takes seconds over a file this size): blocks of many bzip2 blocks each, read
// across the patcher's output pieces, with an entry boundary inside a piece.
TEST(DeltaPatcher, AppliesALargeDeltaStreamedInPieces) {
  const std::size_t size = 12u << 20, insertAt = (10u << 20) + 77;
  const Bytes oldBytes = Random(size, 5);
  Bytes newBytes = oldBytes;
  Bytes diff(size, 0);
  // Twelve single-byte edits, one in each MiB of the old file.
  for (std::size_t i = 12345; i < size; i += 1u << 20) {
    newBytes[i] = static_cast<std::uint8_t>(~newBytes[i]);
    // The patcher adds this byte to the old one modulo 256. For an old byte b it is 255 - 2b,
    // which is odd and so never 0: each edit really depends on the difference block.
    diff[i] = static_cast<std::uint8_t>(newBytes[i] - oldBytes[i]);
  }
  const Bytes extra(64, 'Z');
  // Inserted only after the edits, because the loop uses one index for the old, new and difference
  // bytes. Done earlier, the last two edits, which lie past insertAt, would be compared with the
  // wrong old bytes.
  newBytes.insert(newBytes.begin() + static_cast<long>(insertAt), extra.begin(), extra.end());
  const auto before = static_cast<std::int64_t>(insertAt), after = static_cast<std::int64_t>(size - insertAt);
  // The first entry rebuilds the old bytes up to insertAt and then copies the 64 extra bytes; its
  // move of 0 lets the second entry go on from the same old position to the end. Together they use
  // all 12 MiB of the difference block.
  const Bytes delta = Delta(Offsets({before, 64, 0, after, 0, 0}), diff, extra, before + 64 + after);
  std::size_t pieces = 0, at = 0;
  bool same = true;
  const DeltaPatcher::Sink compare = [&](std::string_view piece) {
    ++pieces;
    // The length is checked before std::equal, so a patcher that writes too much fails the test
    // instead of making it read past newBytes. The cast matters where char is signed: 0xFF would
    // otherwise compare as -1 against 255.
    same = same && at + piece.size() <= newBytes.size() &&
           std::equal(piece.begin(), piece.end(), newBytes.begin() + at,
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    at += piece.size();
    return true;
  };
  auto applied = DeltaPatcher::Apply(oldBytes, delta, compare);
  ASSERT_TRUE(applied) << applied.error();
  EXPECT_TRUE(same);
  // Output that stops early would leave same true, so the total is checked as well.
  EXPECT_EQ(at, newBytes.size());
  EXPECT_GT(pieces, 10u);
}

// The updater reads both files by ranges: no read may ask for more than a bounded piece, and a file
// that gives out part-way fails the patch with its reason.
TEST(DeltaPatcher, ReadsTheOldFileAndTheDeltaByBoundedRanges) {
  const std::size_t size = 3u << 20;
  const Bytes oldBytes = Random(size, 9);
  Bytes diff(size, 0);
  diff[size / 2] = 1;
  Bytes newBytes = oldBytes;
  // Wraps modulo 256 just as the patcher's addition of the difference byte 1 does, so it holds for
  // an old byte of 255 too.
  ++newBytes[size / 2];
  const Bytes extra = Random(300000, 10);
  newBytes.insert(newBytes.end(), extra.begin(), extra.end());
  const auto n = static_cast<std::int64_t>(size);
  const Bytes delta = Delta(Offsets({n, static_cast<std::int64_t>(extra.size()), 0}), diff, extra,
                            n + static_cast<std::int64_t>(extra.size()));
  struct Recorded {
    std::size_t largest = 0;
    std::uint64_t total = 0;
  };
  // Makes an Input that serves ranges of a buffer and notes the largest read and the sum of them
  // all. It keeps references to bytes and seen, so both must outlive the Input. A read that ends
  // beyond failAt fails and is not counted; UINT64_MAX therefore means that no read fails.
  const auto recording = [](const Bytes& bytes, Recorded& seen, std::uint64_t failAt) {
    return DeltaPatcher::Input{bytes.size(),
                               [&bytes, &seen, failAt](std::uint64_t offset,
                                                       std::span<std::uint8_t> out) -> engine::Result<void> {
                                 if (offset + out.size() > failAt) return engine::Fail("the disk gave out");
                                 EXPECT_LE(offset + out.size(), bytes.size());
                                 seen.largest = std::max(seen.largest, out.size());
                                 seen.total += out.size();
                                 std::copy_n(bytes.begin() + static_cast<long>(offset), out.size(), out.begin());
                                 return {};
                               }};
  };
  Recorded oldSeen, deltaSeen;
  Bytes made;
  const DeltaPatcher::Sink collect = [&](std::string_view piece) {
    made.insert(made.end(), piece.begin(), piece.end());
    return true;
  };
  ASSERT_TRUE(DeltaPatcher::Apply(recording(oldBytes, oldSeen, UINT64_MAX), recording(delta, deltaSeen, UINT64_MAX),
                                  collect));
  EXPECT_TRUE(made == newBytes);
  // The output needs every old byte, so a total equal to the size means that none was read twice.
  // The delta is held to the same total below.
  EXPECT_EQ(oldSeen.total, size);
  EXPECT_LE(oldSeen.largest, std::size_t{1} << 20);
  EXPECT_EQ(deltaSeen.total, delta.size());
  EXPECT_LE(deltaSeen.largest, std::size_t{1} << 20);

  // One round fails the old file halfway, the other fails the delta in its last 10 bytes, which
  // belong to the extra block. By then the patcher has long accepted the header, and the reader's
  // own message must still come through in the error.
  for (const bool oldFails : {true, false}) {
    Recorded a, b;
    const auto failed = DeltaPatcher::Apply(recording(oldBytes, a, oldFails ? size / 2 : UINT64_MAX),
                                            recording(delta, b, oldFails ? UINT64_MAX : delta.size() - 10),
                                            [](std::string_view) { return true; });
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().find("the disk gave out"), std::string::npos) << failed.error();
  }
}

// Worked through: old {10} with differences {1, 2, 3} gives 10 + 1, 0 + 2, 0 + 3. In the case with
// a move of -2, the first entry writes 10 and 20, the position returns to 0, and the second entry
// adds 1 to the same two bytes for 11 and 21.
TEST(DeltaPatcher, FollowsTheFormatsOwnRules) {
  const Bytes extra = {1, 2, 3, 4};
  // One triple (0, n, 0): the extra bytes, whatever the old file; and a wrong magic is no refusal.
  Bytes onlyExtra = Delta(Offsets({0, 4, 0}), {}, extra, 4);
  const std::string_view other = "NOTMAGIC";
  std::copy(other.begin(), other.end(), onlyExtra.begin());
  EXPECT_EQ(*DeltaPatcher::Apply(Random(10, 6), onlyExtra), extra);
  // Past the old file's end the difference bytes are added to 0.
  EXPECT_EQ(*DeltaPatcher::Apply(Bytes{10}, Delta(Offsets({3, 0, 0}), {1, 2, 3}, {}, 3)), (Bytes{11, 2, 3}));
  // A negative move of the old position goes back over old bytes.
  EXPECT_EQ(*DeltaPatcher::Apply(Bytes{10, 20}, Delta(Offsets({2, 0, -2, 2, 0, 0}), {0, 0, 1, 1}, {}, 4)),
            (Bytes{10, 20, 11, 21}));
  // A new size of 0 gives nothing once the blocks decode.
  EXPECT_TRUE(DeltaPatcher::Apply(Bytes{1}, Delta({}, {}, {}, 0))->empty());
}

TEST(DeltaPatcher, RefusesHostileDeltas) {
  const Bytes old = Random(64, 7);
  // The starting point for the altered deltas: two difference bytes and two extra bytes make the
  // four announced. It is applied unchanged first, so that a later refusal can be put down to the
  // alteration.
  const Bytes good = Delta(Offsets({2, 2, 0}), {0, 0}, {9, 9}, 4);
  ASSERT_TRUE(DeltaPatcher::Apply(old, good));
  // Changes one header field in a copy of good: 8 is the control length, 16 the difference length
  // and 24 the new size.
  auto withHeader = [&](std::size_t at, std::int64_t value) {
    Bytes d = good;
    PutOffset(d, at, value);
    return d;
  };
  // The cut falls in the extra block, whose length the header does not hold, so the header still
  // agrees with the delta and only decoding can notice.
  Bytes truncated(good.begin(), good.end() - 5);
  Bytes corruptDiff = good;
  // 32 plus the control length is where the difference block starts. Twelve bytes into a bzip2
  // stream lies the first block's stored checksum, after 4 bytes of stream header and 6 of block
  // mark, so the data no longer matches its check.
  corruptDiff[32 + DeltaPatcher::ReadOffset(good.data() + 8) + 12] ^= 0xFF;
  // 16 MiB that compress to very little. The entry that goes with them uses just 4 of these bytes.
  const Bytes zeros(1u << 24, 0);
  const struct {
    const char* name;
    Bytes delta;
  } cases[] = {
      {"shorter than the header", Bytes(31, 0)},
      {"not bzip2 at all",
       [] {
         // Both lengths fit in the 32 bytes after the header, so the header passes for sound and
         // the refusal has to come from the decoder.
         Bytes d(64, 0x41);
         PutOffset(d, 8, 8);
         PutOffset(d, 16, 8);
         PutOffset(d, 24, 4);
         return d;
       }()},
      {"negative control length", withHeader(8, -1)},
      {"negative new size", withHeader(24, -4)},
      {"control length past the end", withHeader(8, INT64_MAX)},
      {"lengths that overflow together",
       [&] {
         // As 64-bit values the two lengths add up to more than fits, and a wrapped sum is -2,
         // which would pass a plain comparison with the delta's size.
         Bytes d = withHeader(8, INT64_MAX);
         PutOffset(d, 16, INT64_MAX);
         return d;
       }()},
      {"new size over the limit", withHeader(24, INT64_MAX)},
      {"truncated extra block", truncated},
      {"corrupt difference block", corruptDiff},
      {"control ends too early", Delta(Offsets({2, 0, 0}), {0, 0}, {}, 4)},
      {"control entry writes past the end", Delta(Offsets({2, 3, 0}), {0, 0}, {9, 9, 9}, 4)},
      {"negative diff count", Delta(Offsets({-1, 4, 0}), {}, {9, 9, 9, 9}, 4)},
      {"negative extra count", Delta(Offsets({4, -1, 0}), {0, 0, 0, 0}, {}, 4)},
      {"huge diff count", Delta(Offsets({INT64_MAX, 0, 0}), {0, 0}, {}, 4)},
      {"difference block too short", Delta(Offsets({4, 0, 0}), {0, 0}, {}, 4)},
      {"extra block too short", Delta(Offsets({0, 4, 0}), {}, {1}, 4)},
      {"old position below 0", Delta(Offsets({0, 1, -5, 2, 0, 0}), {0, 0}, {7}, 3)},
      {"old position overflows", Delta(Offsets({1, 0, INT64_MAX, 1, 0, INT64_MAX, 1, 0, 0}), {0, 0, 0}, {}, 3)},
      {"difference bomb", Delta(Offsets({4, 0, 0}), zeros, {}, 4)},
      {"control bomb of empty triples",
       [] {
         Bytes control;
         for (int i = 0; i < 2000; ++i) {
           Bytes t = Offsets({0, 0, 0});
           control.insert(control.end(), t.begin(), t.end());
         }
         return Delta(control, {}, {}, 4);
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto made = DeltaPatcher::Apply(old, c.delta);
    EXPECT_FALSE(made);
    // EXPECT_FALSE lets the loop go on, so the error is read only when there is one.
    if (!made) {
      EXPECT_FALSE(made.error().empty());
    }
  }
}

// Builds a control block of one entry repeated, followed by the entries in then. Twenty thousand
// empty entries and one that writes come to 480024 bytes.
Bytes Repeated(std::initializer_list<std::int64_t> triple, std::size_t times, const Bytes& then = {}) {
  const Bytes one = Offsets(triple);
  Bytes out;
  for (std::size_t i = 0; i < times; ++i) out.insert(out.end(), one.begin(), one.end());
  out.insert(out.end(), then.begin(), then.end());
  return out;
}

// Valid in every other respect, these control blocks make the patcher decode far more than it writes.
TEST(DeltaPatcher, BoundsTheControlEntriesByTheBytesTheyWrite) {
  const std::int64_t size = 1 << 20;
  const Bytes zeros(size, 0);
  const Bytes writeAll = Offsets({size, 0, 0});
  const struct {
    const char* name;
    Bytes delta;
    // Part of the message the refusal must carry, so that a case cannot pass by being refused
    // under some other rule.
    const char* error;
  } cases[] = {
      {"empty entries, then one that writes", Delta(Repeated({0, 0, 0}, 20000, writeAll), zeros, {}, size),
       "write nothing"},
      {"seeks alone, then one that writes", Delta(Repeated({0, 0, 1}, 20000, writeAll), zeros, {}, size),
       "write nothing"},
      {"one-byte entries", Delta(Repeated({1, 0, 0}, 1 << 16), Bytes(1 << 16, 0), {}, 1 << 16), "more entries"},
      // A control block of nothing but zeros, announcing 64 MiB, in a few hundred bytes of delta.
      {"bzip2 of zeros", Delta(Bytes(4u << 20, 0), {}, {}, std::int64_t{64} << 20), "write nothing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto made = DeltaPatcher::Apply(Bytes(64, 1), c.delta);
    ASSERT_FALSE(made);
    EXPECT_NE(made.error().find(c.error), std::string::npos) << made.error();
  }
  // Seeks alone in short runs between writing entries, as bsdiff makes them, still apply.
  Bytes control;
  // Each step moves 3 forward and 3 back without writing, then writes 32 bytes and returns to the
  // start. Two entries in three write nothing, yet no run of them is longer than two, and 1000
  // steps give 32000 bytes.
  for (int i = 0; i < 1000; ++i) {
    const Bytes step = Offsets({0, 0, 3, 0, 0, -3, 32, 0, -32});
    control.insert(control.end(), step.begin(), step.end());
  }
  const Bytes old = Random(32, 9);
  auto applied = DeltaPatcher::Apply(old, Delta(control, Bytes(32000, 1), {}, 32000));
  ASSERT_TRUE(applied) << applied.error();
  ASSERT_EQ(applied->size(), 32000u);
  // Index 31973 is the sixth byte of the last step, so it is right only if all the moves before it
  // cancelled out. The cast wraps the sum as the patcher does.
  EXPECT_EQ((*applied)[32 * 999 + 5], static_cast<std::uint8_t>(old[5] + 1));
}

TEST(DeltaPatcher, StopsWhenTheSinkFails) {
  // The entry takes its bytes from the extra block alone, so the empty old file is no reason to
  // fail and the sink's false is what ends the patch.
  const DeltaPatcher::Sink refuse = [](std::string_view) { return false; };
  EXPECT_FALSE(DeltaPatcher::Apply(Bytes{}, Delta(Offsets({0, 2, 0}), {}, {1, 2}, 2), refuse));
}

}  // namespace
