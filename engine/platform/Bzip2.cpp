#include "engine/platform/Bzip2.h"

#include <bzlib.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::string CodeText(int code) {
  switch (code) {
    case BZ_DATA_ERROR:
      return "corrupt bzip2 data";
    case BZ_DATA_ERROR_MAGIC:
      return "not a bzip2 stream";
    case BZ_MEM_ERROR:
      return "out of memory while decoding bzip2";
    case BZ_PARAM_ERROR:
      return "bad bzip2 parameters";
    default:
      return "bzip2 error " + std::to_string(code);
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
    if (out.size() > maxSize)
      return Fail("bzip2 stream decodes to more than " + std::to_string(maxSize) + " bytes");
    if (code == BZ_STREAM_END) return out;
    if (code != BZ_OK) return Fail(CodeText(code));
    if (made == 0 && s.avail_in == 0 && consumed == bytes.size()) return Fail("truncated bzip2 stream");
  }
}

struct Bzip2Reader::State {
  Decoder decoder;
  std::span<const std::uint8_t> input;
  std::size_t consumed = 0;
  Bzip2Reader::Source source;
  std::vector<std::uint8_t> piece;  // the source's latest input
  bool sourceEnded = false;
  std::uint64_t maxSize = 0;
  std::uint64_t produced = 0;
  bool finished = false;
  std::string error;
};

Bzip2Reader::Bzip2Reader(std::span<const std::uint8_t> bytes, std::uint64_t maxSize)
    : state_(std::make_unique<State>()) {
  state_->input = bytes;
  state_->maxSize = maxSize;
  if (bytes.empty()) {
    state_->error = "empty bzip2 stream";
  } else if (const int code = BZ2_bzDecompressInit(&state_->decoder.stream, 0, 0); code != BZ_OK) {
    state_->error = CodeText(code);
  } else {
    state_->decoder.open = true;
  }
}

Bzip2Reader::Bzip2Reader(Source source, std::uint64_t maxSize) : state_(std::make_unique<State>()) {
  constexpr std::size_t kPieceBytes = std::size_t{64} << 10;
  state_->source = std::move(source);
  state_->piece.resize(kPieceBytes);
  state_->maxSize = maxSize;
  if (const int code = BZ2_bzDecompressInit(&state_->decoder.stream, 0, 0); code != BZ_OK) {
    state_->error = CodeText(code);
  } else {
    state_->decoder.open = true;
  }
}

Bzip2Reader::~Bzip2Reader() = default;
Bzip2Reader::Bzip2Reader(Bzip2Reader&&) noexcept = default;
Bzip2Reader& Bzip2Reader::operator=(Bzip2Reader&&) noexcept = default;

bool Bzip2Reader::finished() const { return state_->finished; }
std::uint64_t Bzip2Reader::produced() const { return state_->produced; }

Result<std::size_t> Bzip2Reader::Read(std::span<std::uint8_t> out) {
  State& st = *state_;
  if (!st.error.empty()) return Fail(st.error);
  std::size_t filled = 0;
  bz_stream& s = st.decoder.stream;
  while (filled < out.size() && !st.finished) {
    if (s.avail_in == 0 && st.source && !st.sourceEnded) {
      Result<std::size_t> got = st.source(st.piece);
      if (!got) {
        st.error = got.error();
        return Fail(st.error);
      }
      if (*got == 0 && st.produced == 0 && s.total_in_lo32 == 0 && s.total_in_hi32 == 0) {
        st.error = "empty bzip2 stream";
        return Fail(st.error);
      }
      st.sourceEnded = *got == 0;
      s.next_in = reinterpret_cast<char*>(st.piece.data());
      s.avail_in = static_cast<unsigned int>(*got);
    } else if (s.avail_in == 0 && st.consumed < st.input.size()) {
      const std::size_t piece = std::min<std::size_t>(st.input.size() - st.consumed, UINT_MAX);
      s.next_in = const_cast<char*>(reinterpret_cast<const char*>(st.input.data() + st.consumed));
      s.avail_in = static_cast<unsigned int>(piece);
      st.consumed += piece;
    }
    const std::size_t room = std::min<std::size_t>(out.size() - filled, UINT_MAX);
    s.next_out = reinterpret_cast<char*>(out.data() + filled);
    s.avail_out = static_cast<unsigned int>(room);
    const int code = BZ2_bzDecompress(&s);
    const std::size_t made = room - s.avail_out;
    filled += made;
    st.produced += made;
    if (st.produced > st.maxSize) {
      st.error = "bzip2 stream decodes to more than " + std::to_string(st.maxSize) + " bytes";
      return Fail(st.error);
    }
    if (code == BZ_STREAM_END) {
      st.finished = true;
    } else if (code != BZ_OK) {
      st.error = CodeText(code);
      return Fail(st.error);
    } else if (made == 0 && s.avail_in == 0 && (st.source ? st.sourceEnded : st.consumed == st.input.size())) {
      st.error = "truncated bzip2 stream";
      return Fail(st.error);
    }
  }
  return filled;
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
