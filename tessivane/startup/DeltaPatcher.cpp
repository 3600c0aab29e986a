#include "tessivane/startup/DeltaPatcher.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/platform/Bzip2.h"

namespace tessivane::startup {
namespace {

using engine::Bzip2Reader;
using engine::Fail;
using engine::Result;

// The piece of the new file built at a time (and of the old file read under it).
constexpr std::size_t kChunk = std::size_t{256} << 10;
constexpr std::uint64_t kTripleBytes = 24;
// bsdiff starts a control entry only at a match at least 9 bytes long, so a real delta holds about one
// entry per 9 bytes of the new file at most; entries that write nothing (a seek alone) come singly or
// in pairs between writing ones. Both bounds keep the work linear in the new file: a control block of
// empty or one-byte entries would otherwise decode up to 24 bytes per byte it produces.
constexpr std::uint64_t kNewBytesPerTriple = 8;
constexpr std::uint64_t kSpareTriples = 16;

// Exactly out.size() bytes, or an error naming the block.
Result<void> ReadExactly(Bzip2Reader& reader, std::span<std::uint8_t> out, const char* block) {
  Result<std::size_t> got = reader.Read(out);
  if (!got) return Fail(std::string("delta ") + block + " block: " + got.error());
  if (*got != out.size()) return Fail(std::string("delta reads past the end of its ") + block + " block");
  return {};
}

}  // namespace

std::int64_t DeltaPatcher::ReadOffset(const std::uint8_t* b) {
  std::uint64_t magnitude = b[7] & 0x7F;
  for (int i = 6; i >= 0; --i) magnitude = (magnitude << 8) | b[i];
  const auto value = static_cast<std::int64_t>(magnitude);
  return (b[7] & 0x80) ? -value : value;
}

Result<std::vector<std::uint8_t>> DeltaPatcher::DecompressBlock(std::span<const std::uint8_t> data,
                                                                std::size_t offset, std::size_t count,
                                                                std::size_t maxSize) {
  if (offset > data.size() || count > data.size() - offset) return Fail("block lies outside the delta");
  return engine::Bzip2::Decompress(data.subspan(offset, count), maxSize);
}

Result<void> DeltaPatcher::Apply(std::span<const std::uint8_t> old, std::span<const std::uint8_t> delta,
                                 const Sink& sink, std::uint64_t maxNewSize) {
  const auto inMemory = [](std::span<const std::uint8_t> bytes) {
    return Input{bytes.size(), [bytes](std::uint64_t offset, std::span<std::uint8_t> out) -> Result<void> {
                   std::memcpy(out.data(), bytes.data() + offset, out.size());
                   return {};
                 }};
  };
  return Apply(inMemory(old), inMemory(delta), sink, maxNewSize);
}

Result<void> DeltaPatcher::Apply(const Input& old, const Input& delta, const Sink& sink, std::uint64_t maxNewSize) {
  if (delta.size < kHeaderBytes) return Fail("delta shorter than its header");
  std::uint8_t header[kHeaderBytes];
  if (Result<void> read = delta.read(0, header); !read) return Fail("cannot read the delta: " + read.error());
  // The magic is not compared: a delta with another tag but a valid body applies.
  const std::int64_t ctrlLen = ReadOffset(header + 8);
  const std::int64_t diffLen = ReadOffset(header + 16);
  const std::int64_t newSize = ReadOffset(header + 24);
  const std::uint64_t body = delta.size - kHeaderBytes;
  if (ctrlLen < 0 || diffLen < 0 || newSize < 0) return Fail("delta header holds a negative length");
  if (static_cast<std::uint64_t>(ctrlLen) > body || static_cast<std::uint64_t>(diffLen) > body - ctrlLen)
    return Fail("delta header lengths exceed the delta");
  const auto size = static_cast<std::uint64_t>(newSize);
  if (size > maxNewSize)
    return Fail("delta announces a new file of " + std::to_string(size) + " bytes, over the limit");

  // Each block is read in order from its own range of the delta.
  const auto block = [&delta](std::uint64_t start, std::uint64_t length) -> Bzip2Reader::Source {
    return [&delta, at = start, end = start + length](std::span<std::uint8_t> into) mutable -> Result<std::size_t> {
      const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), end - at));
      if (n == 0) return std::size_t{0};
      if (Result<void> read = delta.read(at, into.first(n)); !read)
        return Fail("cannot read the delta: " + read.error());
      at += n;
      return n;
    };
  };
  const std::uint64_t controlStart = kHeaderBytes;
  const std::uint64_t diffStart = controlStart + static_cast<std::uint64_t>(ctrlLen);
  const std::uint64_t extraStart = diffStart + static_cast<std::uint64_t>(diffLen);
  const std::uint64_t maxTriples = size / kNewBytesPerTriple + kSpareTriples;
  Bzip2Reader controlReader(block(controlStart, static_cast<std::uint64_t>(ctrlLen)),
                            maxTriples > UINT64_MAX / kTripleBytes ? UINT64_MAX : kTripleBytes * maxTriples);
  Bzip2Reader diffReader(block(diffStart, static_cast<std::uint64_t>(diffLen)), size);
  Bzip2Reader extraReader(block(extraStart, delta.size - extraStart), size);

  // Each block must be a whole, valid stream (its check sum read) within its bound, even where the
  // control entries leave part of it unread.
  auto drain = [&]() -> Result<void> {
    std::uint8_t scratch[4096];
    for (auto* reader : {&controlReader, &diffReader, &extraReader}) {
      while (!reader->finished()) {
        Result<std::size_t> got = reader->Read(scratch);
        if (!got) return Fail("delta block: " + got.error());
      }
    }
    return {};
  };
  if (size == 0) return drain();

  std::vector<std::uint8_t> out(static_cast<std::size_t>(std::min<std::uint64_t>(size, kChunk)));
  // The range of the old file under the piece being added to, read as the entries reach it.
  std::vector<std::uint8_t> oldPiece;
  std::size_t filled = 0;
  auto flush = [&]() -> bool {
    if (filled == 0) return true;
    const bool ok = sink(std::string_view(reinterpret_cast<const char*>(out.data()), filled));
    filled = 0;
    return ok;
  };
  if (old.size > static_cast<std::uint64_t>(INT64_MAX)) return Fail("the old file is too large");
  const auto oldSize = static_cast<std::int64_t>(old.size);
  std::uint64_t newPos = 0;
  std::int64_t oldPos = 0;
  std::uint64_t triples = 0;
  std::uint64_t idleRun = 0;  // entries in a row that write nothing
  while (newPos < size) {
    if (triples++ == maxTriples)
      return Fail("delta control block holds more entries than a new file of " + std::to_string(size) +
                  " bytes needs");
    std::uint8_t triple[kTripleBytes];
    if (Result<void> read = ReadExactly(controlReader, triple, "control"); !read)
      return Fail("delta control block ends before the new file is complete");
    const std::int64_t x = ReadOffset(triple);
    const std::int64_t y = ReadOffset(triple + 8);
    const std::int64_t z = ReadOffset(triple + 16);
    if (x < 0 || y < 0) return Fail("delta control entry holds a negative count");
    if (static_cast<std::uint64_t>(x) > size - newPos ||
        static_cast<std::uint64_t>(y) > size - newPos - static_cast<std::uint64_t>(x))
      return Fail("delta control entry writes past the new file's end");
    idleRun = (x == 0 && y == 0) ? idleRun + 1 : 0;
    if (idleRun > kSpareTriples) return Fail("delta control block holds a run of entries that write nothing");

    for (std::int64_t left = x; left > 0;) {
      if (filled == out.size() && !flush()) return Fail("cannot write the patched file");
      const auto n = static_cast<std::size_t>(std::min<std::int64_t>(left, out.size() - filled));
      std::uint8_t* target = out.data() + filled;
      if (Result<void> read = ReadExactly(diffReader, {target, n}, "difference"); !read) return read;
      // Old bytes exist in [0, oldSize); past the end they count as 0; before the start is an error.
      if (oldPos < 0) return Fail("delta reads before the start of the old file");
      if (oldPos < oldSize) {
        const auto count = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(n), oldSize - oldPos));
        oldPiece.resize(std::max(oldPiece.size(), count));
        if (Result<void> read = old.read(static_cast<std::uint64_t>(oldPos), {oldPiece.data(), count}); !read)
          return Fail("cannot read the old file: " + read.error());
        const std::uint8_t* source = oldPiece.data();
        for (std::size_t i = 0; i < count; ++i) target[i] = static_cast<std::uint8_t>(target[i] + source[i]);
      }
      filled += n;
      left -= static_cast<std::int64_t>(n);
      if (__builtin_add_overflow(oldPos, static_cast<std::int64_t>(n), &oldPos))
        return Fail("delta moves the old position out of range");
    }
    newPos += static_cast<std::uint64_t>(x);

    for (std::int64_t left = y; left > 0;) {
      if (filled == out.size() && !flush()) return Fail("cannot write the patched file");
      const auto n = static_cast<std::size_t>(std::min<std::int64_t>(left, out.size() - filled));
      if (Result<void> read = ReadExactly(extraReader, {out.data() + filled, n}, "extra"); !read) return read;
      filled += n;
      left -= static_cast<std::int64_t>(n);
    }
    newPos += static_cast<std::uint64_t>(y);

    std::int64_t moved = 0;
    if (__builtin_add_overflow(oldPos, z, &moved)) return Fail("delta moves the old position out of range");
    oldPos = moved;
  }
  if (Result<void> whole = drain(); !whole) return whole;
  if (!flush()) return Fail("cannot write the patched file");
  return {};
}

Result<std::vector<std::uint8_t>> DeltaPatcher::Apply(std::span<const std::uint8_t> old,
                                                      std::span<const std::uint8_t> delta,
                                                      std::uint64_t maxNewSize) {
  std::vector<std::uint8_t> result;
  const Sink collect = [&](std::string_view bytes) {
    result.insert(result.end(), bytes.begin(), bytes.end());
    return true;
  };
  if (Result<void> applied = Apply(old, delta, collect, maxNewSize); !applied) return Fail(applied.error());
  return result;
}

}  // namespace tessivane::startup
