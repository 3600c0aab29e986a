// Delta patches from outside: any bytes as the delta (and a small old file taken from the front of
// the input) must give a result or an error, never a crash, a hang or an unbounded allocation.
//
// Mutated bytes almost never make a valid bzip2 stream, so the mutator works on the decoded delta:
// it changes the control entries, the difference and extra bytes and the old file, mostly keeps the
// header's new size true to the entries, and compresses the blocks again. Now and then it mutates the
// raw bytes instead, for the header and stream faults.

#include <bzlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "tessivane/startup/DeltaPatcher.h"

using tessivane::startup::DeltaPatcher;

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using Bytes = std::vector<std::uint8_t>;
using Triple = std::array<std::int64_t, 3>;

// The most a block may hold once decoded, 65536 bytes. Decode refuses a longer one, and
// MakeConsistent leaves entries that ask for more alone.
constexpr std::size_t kMaxBlock = 64u << 10;

struct Input {
  Bytes old;
  std::int64_t newSize = 0;
  std::vector<Triple> triples;
  Bytes diff, extra;
};

// `length` goes in as the room in `out` and comes back as the decoded size. A stream that decodes
// to more than kMaxBlock does not fit and counts as a failure, which leaves `out` at full size
// with no meaningful content.
bool Decode(std::span<const std::uint8_t> stream, Bytes& out) {
  out.resize(kMaxBlock);
  auto length = static_cast<unsigned>(out.size());
  if (stream.empty() || BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(out.data()), &length,
                                                   const_cast<char*>(reinterpret_cast<const char*>(stream.data())),
                                                   static_cast<unsigned>(stream.size()), 0, 0) != BZ_OK)
    return false;
  out.resize(length);
  return true;
}

bool Encode(const Bytes& plain, Bytes& out) {
  // bzip2 guarantees a fit when the output has room for the input plus one percent plus 600 bytes.
  // The extra hundred covers the rounding of the division: 1050 bytes get 1050 + 10 + 700 = 1760.
  out.resize(plain.size() + plain.size() / 100 + 700);
  auto length = static_cast<unsigned>(out.size());
  if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.data()), &length,
                               const_cast<char*>(reinterpret_cast<const char*>(plain.data())),
                               static_cast<unsigned>(plain.size()), 1, 0, 0) != BZ_OK)
    return false;
  out.resize(length);
  return true;
}

// Writes sign and magnitude, low byte first, with the sign in the top bit of the last byte; this
// is not two's complement. -258 has magnitude 0x0102 and becomes 02 01 00 00 00 00 00 80. The
// negation is done unsigned because negating INT64_MIN as a signed value would overflow.
void PutOffset(std::uint8_t* out, std::int64_t value) {
  const std::uint64_t magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                            : static_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(magnitude >> (8 * i));
  out[7] = static_cast<std::uint8_t>((out[7] & 0x7F) | (value < 0 ? 0x80 : 0));
}

// Splits the input as the test entry does: one byte of old size, the old file, then the delta.
// False means the mutator has to fall back to raw bytes; `in` may be partly filled by then.
bool Parse(const std::uint8_t* data, std::size_t size, Input& in) {
  if (size == 0) return false;
  // The size byte is cut to what is there: a first byte of 200 in a 50-byte input gives an old
  // file of 49 bytes and an empty delta, which the header check then refuses.
  const std::size_t oldSize = std::min<std::size_t>(data[0], size - 1);
  in.old.assign(data + 1, data + 1 + oldSize);
  const std::span<const std::uint8_t> delta(data + 1 + oldSize, size - 1 - oldSize);
  if (delta.size() < DeltaPatcher::kHeaderBytes) return false;
  const std::int64_t ctrlLen = DeltaPatcher::ReadOffset(delta.data() + 8);
  const std::int64_t diffLen = DeltaPatcher::ReadOffset(delta.data() + 16);
  in.newSize = DeltaPatcher::ReadOffset(delta.data() + 24);
  const std::size_t body = delta.size() - DeltaPatcher::kHeaderBytes;
  // The negative checks come first because the casts would turn a negative length into a huge one.
  // Comparing diffLen with what remains after the control block avoids adding two lengths that
  // could overflow.
  if (ctrlLen < 0 || diffLen < 0 || static_cast<std::uint64_t>(ctrlLen) > body ||
      static_cast<std::uint64_t>(diffLen) > body - static_cast<std::uint64_t>(ctrlLen))
    return false;
  const auto rest = delta.subspan(DeltaPatcher::kHeaderBytes);
  Bytes control;
  if (!Decode(rest.subspan(0, ctrlLen), control) || !Decode(rest.subspan(ctrlLen, diffLen), in.diff) ||
      !Decode(rest.subspan(ctrlLen + diffLen), in.extra))
    return false;
  in.triples.clear();
  // A tail shorter than one entry is dropped: 50 control bytes give two entries and lose two
  // bytes.
  for (std::size_t at = 0; at + 24 <= control.size(); at += 24)
    in.triples.push_back({DeltaPatcher::ReadOffset(&control[at]), DeltaPatcher::ReadOffset(&control[at + 8]),
                          DeltaPatcher::ReadOffset(&control[at + 16])});
  return true;
}

// Writes the layout that Parse reads. Nothing touches `data` until all blocks are compressed and
// the total is known to fit, so after a false return the caller still has its original input to
// mutate.
bool Serialise(const Input& in, std::uint8_t* data, std::size_t& size, std::size_t maxSize) {
  Bytes control(in.triples.size() * 24);
  for (std::size_t i = 0; i < in.triples.size(); ++i)
    for (int k = 0; k < 3; ++k) PutOffset(&control[i * 24 + k * 8], in.triples[i][k]);
  Bytes c, d, e;
  if (!Encode(control, c) || !Encode(in.diff, d) || !Encode(in.extra, e)) return false;
  // The leading 1 is the old size byte. It can hold the size because Parse takes at most 255 bytes
  // and MutateStructure caps the old file at 255.
  const std::size_t total = 1 + in.old.size() + DeltaPatcher::kHeaderBytes + c.size() + d.size() + e.size();
  if (total > maxSize) return false;
  std::uint8_t* at = data;
  *at++ = static_cast<std::uint8_t>(in.old.size());
  at = std::copy(in.old.begin(), in.old.end(), at);
  std::memcpy(at, "BSDIFF40", 8);
  PutOffset(at + 8, static_cast<std::int64_t>(c.size()));
  PutOffset(at + 16, static_cast<std::int64_t>(d.size()));
  PutOffset(at + 24, in.newSize);
  at += DeltaPatcher::kHeaderBytes;
  for (const Bytes* block : {&c, &d, &e}) at = std::copy(block->begin(), block->end(), at);
  size = total;
  return true;
}

// The buffer is first grown to its limit, because the fuzzer's mutator works in place and may
// lengthen the data up to the size given last. It returns the new length, and the buffer is cut to
// that.
void MutateBytes(Bytes& bytes, std::size_t maxSize) {
  const std::size_t size = bytes.size();
  bytes.resize(std::max<std::size_t>(maxSize, 1));
  bytes.resize(LLVMFuzzerMutate(bytes.data(), size, bytes.size()));
}

// Sums that wrap instead of overflowing: the values are anything a hostile delta could hold.
std::int64_t Nudge(std::int64_t value, std::minstd_rand& random, unsigned spread) {
  // The step lies between -spread and +spread: with a spread of 8 the remainder is 0 to 16, so the
  // step is -8 to 8.
  const auto step = static_cast<std::int64_t>(random() % (2 * spread + 1)) - static_cast<std::int64_t>(spread);
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(value) + static_cast<std::uint64_t>(step));
}

// Picks a value likely to sit on a boundary: around zero, the old and new sizes of this very
// input, byte and 32-bit limits, and the extremes of the range.
std::int64_t Interesting(std::minstd_rand& random, const Input& in) {
  const std::int64_t values[] = {0,
                                 1,
                                 -1,
                                 static_cast<std::int64_t>(in.old.size()),
                                 -static_cast<std::int64_t>(in.old.size()),
                                 in.newSize,
                                 8,
                                 9,
                                 255,
                                 256,
                                 INT64_MAX,
                                 -INT64_MAX,
                                 std::int64_t{1} << 32,
                                 static_cast<std::int64_t>(random() % 64) - 32};
  return values[random() % std::size(values)];
}

void MutateStructure(Input& in, std::minstd_rand& random) {
  switch (random() % 9) {
    case 0:
    case 1:
      if (!in.triples.empty()) in.triples[random() % in.triples.size()][random() % 3] = Interesting(random, in);
      break;
    case 2:
      if (!in.triples.empty()) {
        // The field is changed through a reference, so its old value is the starting point, unlike
        // the case above, which replaces it.
        std::int64_t& field = in.triples[random() % in.triples.size()][random() % 3];
        field = Nudge(field, random, 8);
      }
      break;
    case 3: {
      const Triple fresh = {static_cast<std::int64_t>(random() % 32), static_cast<std::int64_t>(random() % 32),
                            Interesting(random, in)};
      // Taken by value, since the insertion below may move the vector's storage and would leave a
      // reference dangling.
      const Triple copy = in.triples.empty() ? fresh : in.triples[random() % in.triples.size()];
      // The extra one in the remainder lets the entry also go in after the last.
      in.triples.insert(in.triples.begin() + static_cast<long>(random() % (in.triples.size() + 1)),
                        random() % 2 ? fresh : copy);
      break;
    }
    case 4:
      if (!in.triples.empty())
        in.triples.erase(in.triples.begin() + static_cast<long>(random() % in.triples.size()));
      break;
    case 5:
      if (in.triples.size() > 1)
        std::swap(in.triples[random() % in.triples.size()], in.triples[random() % in.triples.size()]);
      break;
    case 6:
      MutateBytes(in.diff, kMaxBlock);
      break;
    case 7:
      MutateBytes(in.extra, kMaxBlock);
      break;
    default:
      MutateBytes(in.old, 255);
      break;
  }
}

// The new size and the block lengths the entries call for, when they are small enough to hold.
void MakeConsistent(Input& in) {
  std::uint64_t diff = 0, extra = 0;
  // Each count is bounded before it is added, so a negative or huge one never reaches the sums.
  // Any entry out of bounds leaves the whole input as it was.
  for (const Triple& t : in.triples) {
    if (t[0] < 0 || t[1] < 0 || t[0] > static_cast<std::int64_t>(kMaxBlock) ||
        t[1] > static_cast<std::int64_t>(kMaxBlock))
      return;
    diff += static_cast<std::uint64_t>(t[0]);
    extra += static_cast<std::uint64_t>(t[1]);
  }
  if (diff > kMaxBlock || extra > kMaxBlock) return;
  // Entries asking for 10 and 6 difference bytes and 4 and 0 extra bytes give blocks of 16 and 4
  // and a new size of 20. A block that grows is padded with zeros, and one that shrinks loses its
  // tail.
  in.newSize = static_cast<std::int64_t>(diff + extra);
  in.diff.resize(diff);
  in.extra.resize(extra);
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  // All choices made here come from the given seed.
  std::minstd_rand random(seed);
  Input in;
  // One call in eight skips the decoded form and goes straight to the raw bytes, as does any input
  // Parse cannot read.
  if (random() % 8 != 0 && Parse(data, size, in)) {
    for (unsigned rounds = 1 + random() % 3; rounds > 0; --rounds) MutateStructure(in, random);
    // Three times in four the sizes are made to agree. The rest is split evenly between a new size
    // moved by at most 2 and one left as the mutations made it.
    if (random() % 4 != 0)
      MakeConsistent(in);
    else if (random() % 2)
      in.newSize = Nudge(in.newSize, random, 2);
    std::size_t made = 0;
    if (Serialise(in, data, made, maxSize)) return made;
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t oldSize = std::min<std::size_t>(data[0], size - 1);
  const std::span<const std::uint8_t> old(data + 1, oldSize);
  const std::span<const std::uint8_t> delta(data + 1 + oldSize, size - 1 - oldSize);
  std::size_t written = 0;
  // The sink adds up lengths and keeps no bytes, so the harness itself does not hold the patched
  // output in memory.
  const DeltaPatcher::Sink count = [&](std::string_view piece) {
    written += piece.size();
    return true;
  };
  (void)DeltaPatcher::Apply(old, delta, count, std::uint64_t{64} << 20);
  return 0;
}
