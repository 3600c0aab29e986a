#include "engine/platform/Bzip2.h"

#include <bzlib.h>

#include <algorithm>
#include <climits>
#include <string>

namespace engine {
namespace {

std::string CodeText(int code) {
  switch (code) {
    case BZ_DATA_ERROR: return "corrupt bzip2 data";
    case BZ_DATA_ERROR_MAGIC: return "not a bzip2 stream";
    case BZ_MEM_ERROR: return "out of memory while decoding bzip2";
    case BZ_PARAM_ERROR: return "bad bzip2 parameters";
    default: return "bzip2 error " + std::to_string(code);
  }
}

struct Decoder {
  bz_stream stream{};
  bool open = false;
  ~Decoder() {
    if (open) BZ2_bzDecompressEnd(&stream);
  }
};

}  // namespace

Result<std::vector<std::uint8_t>> Bzip2::Decompress(std::span<const std::uint8_t> bytes, std::size_t maxSize) {
  if (bytes.empty()) return Fail("empty bzip2 stream");
  Decoder decoder;
  if (const int code = BZ2_bzDecompressInit(&decoder.stream, 0, 0); code != BZ_OK) return Fail(CodeText(code));
  decoder.open = true;
  bz_stream& s = decoder.stream;

  std::vector<std::uint8_t> out;
  std::size_t consumed = 0;
  for (;;) {
    if (s.avail_in == 0 && consumed < bytes.size()) {
      const std::size_t piece = std::min<std::size_t>(bytes.size() - consumed, UINT_MAX);
      s.next_in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data() + consumed));
      s.avail_in = static_cast<unsigned int>(piece);
      consumed += piece;
    }
    // One byte of room past the bound tells "exactly maxSize" from "more".
    const std::size_t produced = out.size();
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    const std::size_t remaining = maxSize - produced;
    const std::size_t room = remaining < kChunk ? remaining + 1 : kChunk;
    out.resize(produced + room);
    s.next_out = reinterpret_cast<char*>(out.data() + produced);
    s.avail_out = static_cast<unsigned int>(room);
    const int code = BZ2_bzDecompress(&s);
    const std::size_t made = room - s.avail_out;
    out.resize(produced + made);
    if (out.size() > maxSize) return Fail("bzip2 stream decodes to more than " + std::to_string(maxSize) + " bytes");
    if (code == BZ_STREAM_END) return out;
    if (code != BZ_OK) return Fail(CodeText(code));
    if (made == 0 && s.avail_in == 0 && consumed == bytes.size()) return Fail("truncated bzip2 stream");
  }
}

Result<std::vector<std::uint8_t>> Bzip2::Compress(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > UINT_MAX / 2) return Fail("input too large for one bzip2 call");
  auto capacity = static_cast<unsigned int>(bytes.size() + bytes.size() / 100 + 600);
  std::vector<std::uint8_t> out(capacity);
  // libbz2 refuses a null source even for no bytes.
  char nothing = 0;
  char* source = bytes.empty() ? &nothing : const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
  const int code = BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.data()), &capacity, source,
                                            static_cast<unsigned int>(bytes.size()), 9, 0, 0);
  if (code != BZ_OK) return Fail(CodeText(code));
  out.resize(capacity);
  return out;
}

}  // namespace engine
