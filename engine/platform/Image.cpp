#include "engine/platform/Image.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

// libjpeg's memory for one picture within 4096x4096 (the coefficients of a progressive file).
constexpr std::size_t kMaxJpegMemory = 288u << 20;
// libpng keeps rows and chunk data only; no buffer of a sound file comes near this.
constexpr std::size_t kMaxPngAllocation = 16u << 20;
constexpr png_uint_32 kMaxPngChunkBytes = 8u << 20;
constexpr png_uint_32 kMaxPngAncillaryChunks = 128;
// Encoders write one pixel data chunk after another, none of them empty; a few empty ones are
// tolerated, a flood of them is not a picture.
constexpr int kMaxEmptyPngDataChunks = 16;
// What one row of pixels can take of the compressed stream beyond its own bytes: the blocks' own
// headers and libpng's read-ahead of up to PNG_IDAT_READ_SIZE bytes. The stream's end is read with
// the last row, so past that nothing more goes through the inflater (libpng would inflate all of
// whatever follows, only to discard it).
constexpr std::size_t kPngRowSlack = 1024 + PNG_IDAT_READ_SIZE;
// A progressive JPEG may carry any number of scans, and each one is a pass over the picture: the
// scans allowed shrink as the picture grows, so that scans x pixels stays within a budget. Every
// picture may have the scans encoders write (10 for the usual progressive script).
constexpr long kJpegScanPixelBudget = 32L << 20;
constexpr int kMinJpegScans = 16;
constexpr int kMaxJpegScans = 64;

bool IsPng(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

bool IsJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::string TooLarge(long width, long height, ImageLimits limits) {
  return "image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels exceeds the limit of " +
         std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight);
}

bool WithinLimits(long width, long height, ImageLimits limits) {
  return width > 0 && height > 0 && width <= limits.maxWidth && height <= limits.maxHeight;
}

std::string Damaged(const char* reason) {
  return std::string("damaged image (") + (reason != nullptr && *reason != '\0' ? reason : "no reason given") + ")";
}

std::uint32_t BigEndian32(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

// The chunk layout of a PNG file, walked before libpng sees it: libpng checks each chunk on its own,
// but not how much compressed pixel data a picture of this size can need, nor a flood of empty
// pixel chunks, and it drops a transparency chunk longer than the palette with a mere warning.
// The walk stops quietly where the file stops making sense; libpng then names the damage.
struct PngLayout {
  bool hasHeader = false;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int depth = 0;
  int colour = 0;
  bool interlaced = false;
  // Where each pixel data chunk's payload lies in the file, [begin, end).
  std::vector<std::pair<std::size_t, std::size_t>> data;
  std::uint64_t dataBytes = 0;
  // One row's filtered bytes, with its filter byte (0 when the header makes no sense).
  std::uint64_t rowBytes = 0;
  bool tooLarge = false;
  std::string refusal;
};

// Bytes of one filtered row of the picture, filter byte included, or 0 for a header libpng will
// refuse anyway.
std::uint64_t PngRowBytes(const PngLayout& layout) {
  int channels = 0;
  switch (layout.colour) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      channels = 1;
      break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      channels = 2;
      break;
    case PNG_COLOR_TYPE_RGB:
      channels = 3;
      break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      channels = 4;
      break;
    default:
      return 0;
  }
  if (layout.depth != 1 && layout.depth != 2 && layout.depth != 4 && layout.depth != 8 && layout.depth != 16)
    return 0;
  const std::uint64_t bits = std::uint64_t{layout.width} * static_cast<std::uint64_t>(channels * layout.depth);
  return (bits + 7) / 8 + 1;
}

PngLayout ScanPng(std::span<const std::uint8_t> bytes, ImageLimits limits) {
  PngLayout layout;
  std::size_t paletteEntries = 0;
  int emptyData = 0;
  std::size_t at = 8;
  while (layout.refusal.empty() && bytes.size() - at >= 12) {
    const std::uint32_t length = BigEndian32(bytes.data() + at);
    if (length > PNG_UINT_31_MAX || bytes.size() - at - 12 < length) break;
    const std::uint8_t* type = bytes.data() + at + 4;
    const std::uint8_t* data = type + 4;
    const auto is = [type](const char* name) { return std::memcmp(type, name, 4) == 0; };
    if (at == 8) {
      if (!is("IHDR") || length != 13) break;
      layout.hasHeader = true;
      layout.width = BigEndian32(data);
      layout.height = BigEndian32(data + 4);
      layout.depth = data[8];
      layout.colour = data[9];
      layout.interlaced = data[12] != 0;
    } else if (is("PLTE")) {
      paletteEntries = length / 3;
    } else if (is("tRNS") && layout.colour == PNG_COLOR_TYPE_PALETTE && length > paletteEntries) {
      layout.refusal = "a transparency chunk of " + std::to_string(length) + " entries for a palette of " +
                       std::to_string(paletteEntries);
    } else if (is("IDAT")) {
      if (length == 0 && ++emptyData > kMaxEmptyPngDataChunks)
        layout.refusal = "more than " + std::to_string(kMaxEmptyPngDataChunks) + " empty pixel data chunks";
      layout.data.emplace_back(at + 8, at + 8 + length);
      layout.dataBytes += length;
    } else if (is("IEND")) {
      break;
    }
    at += 12 + std::size_t{length};
  }
  if (!layout.refusal.empty() || !layout.hasHeader) return layout;
  if (layout.width == 0 || layout.height == 0 || layout.width > PNG_UINT_31_MAX || layout.height > PNG_UINT_31_MAX)
    return layout;
  if (!WithinLimits(layout.width, layout.height, limits)) {
    layout.tooLarge = true;
    return layout;
  }
  // Deflate never needs much more than the raw bytes: stored blocks add 5 bytes each, even when an
  // encoder writes one per row; beyond that the stream only makes work.
  layout.rowBytes = PngRowBytes(layout);
  std::uint64_t raw = std::uint64_t{layout.height} * layout.rowBytes;
  // Seven passes hold fewer than twice as many rows, each with its own filter byte and rounding.
  if (layout.interlaced) raw += 4 * (std::uint64_t{layout.height} + 8);
  const std::uint64_t allowed = raw + raw / 8 + 16 * (std::uint64_t{layout.height} + 8) + 1024;
  if (raw != 0 && layout.dataBytes > allowed)
    layout.refusal = std::to_string(layout.dataBytes) + " bytes of compressed pixel data for " +
                     std::to_string(raw) + " bytes of rows";
  return layout;
}

// libpng, like libjpeg, reports errors by calling back and then jumps back to the decoding function;
// what lives across the jump is on the heap, as for JPEG below.
struct PngSession {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;
  const PngLayout* layout = nullptr;
  // Compressed pixel bytes read since the last row came out, and what a row may take.
  std::size_t rowWindow = 0;
  std::size_t rowBudget = 0;
  std::vector<png_bytep> rows;
  char message[256] = {};
  ~PngSession() {
    if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  }
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* session = static_cast<PngSession*>(png_get_error_ptr(png));
  std::snprintf(session->message, sizeof session->message, "%s", message != nullptr ? message : "");
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

png_voidp OnPngMalloc(png_structp, png_alloc_size_t size) {
  return size <= kMaxPngAllocation ? std::malloc(size) : nullptr;
}

void OnPngFree(png_structp, png_voidp pointer) { std::free(pointer); }

void OnPngRead(png_structp png, png_bytep out, std::size_t length) {
  auto* session = static_cast<PngSession*>(png_get_io_ptr(png));
  if (length > session->bytes.size() - session->offset) png_error(png, "a chunk does not fit in the file");
  if (session->rowBudget != 0) {
    const auto& data = session->layout->data;
    const std::size_t begin = session->offset;
    const std::size_t end = begin + length;
    auto chunk = std::upper_bound(data.begin(), data.end(), begin,
                                  [](std::size_t at, const auto& range) { return at < range.second; });
    for (; chunk != data.end() && chunk->first < end; ++chunk)
      session->rowWindow += std::min(end, chunk->second) - std::max(begin, chunk->first);
    if (session->rowWindow > session->rowBudget)
      png_error(png, "more compressed pixel data than the rows can hold");
  }
  std::memcpy(out, session->bytes.data() + session->offset, length);
  session->offset += length;
}

void OnPngRow(png_structp png, png_uint_32, int) { static_cast<PngSession*>(png_get_io_ptr(png))->rowWindow = 0; }

// Chunks a picture for a texture never needs; skipped unread (their CRCs are still checked).
constexpr png_byte kIgnoredPngChunks[] =
    "iCCP"
    "iTXt"
    "sPLT"
    "tEXt"
    "tIME"
    "zTXt"
    "eXIf"
    "hIST";

// Returns false with session.message set on a libpng error; `tooLarge` reports the size refusal.
bool RunPng(PngSession& session, ImageLimits limits, DecodedImage& image, bool& tooLarge) {
  if (setjmp(png_jmpbuf(session.png)) != 0) return false;
  png_structp png = session.png;
  png_infop info = session.info;
  png_set_read_fn(png, &session, OnPngRead);
  // A damaged chunk of any kind refuses the picture rather than being skipped.
  png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
  // The walk has refused a size past the caller's limits with a readable reason; this holds libpng
  // to them whatever the walk made of the header.
  png_set_user_limits(png, static_cast<png_uint_32>(std::max(limits.maxWidth, 1)),
                      static_cast<png_uint_32>(std::max(limits.maxHeight, 1)));
  png_set_chunk_cache_max(png, kMaxPngAncillaryChunks);
  png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnoredPngChunks, (sizeof kIgnoredPngChunks - 1) / 4);
  png_read_info(png, info);

  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 0;
  int colour = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
  image.width = static_cast<int>(std::min<png_uint_32>(width, INT_MAX));
  image.height = static_cast<int>(std::min<png_uint_32>(height, INT_MAX));
  if (!WithinLimits(width, height, limits)) {
    tooLarge = true;
    return false;
  }
  // Whatever is stored, RGBA with 8 bits a channel comes out.
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if ((colour & PNG_COLOR_MASK_ALPHA) == 0) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  if (png_get_rowbytes(png, info) != stride) png_error(png, "unexpected pixel layout");

  image.pixels.assign(stride * height, 0);
  session.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) session.rows[y] = image.pixels.data() + stride * y;
  const std::size_t rowBytes = static_cast<std::size_t>(session.layout->rowBytes);
  session.rowBudget = rowBytes + rowBytes / 8 + kPngRowSlack;
  png_set_read_status_fn(png, OnPngRow);
  // Data past the last row is refused, not warned about (the window above bounds how much of it
  // gets inflated first).
  png_set_benign_errors(png, 0);
  png_read_image(png, session.rows.data());
  png_set_benign_errors(png, 1);
  // The chunks after the pixels, up to the end marker, are checked too; pixel data among them still
  // counts against the last row.
  png_read_end(png, nullptr);
  return true;
}

ImageDecodeResult DecodePng(std::span<const std::uint8_t> bytes, ImageLimits limits) {
  ImageDecodeResult result;
  const PngLayout layout = ScanPng(bytes, limits);
  if (layout.tooLarge) {
    result.error = TooLarge(layout.width, layout.height, limits);
    return result;
  }
  if (!layout.refusal.empty()) {
    result.error = Damaged(layout.refusal.c_str());
    return result;
  }
  auto session = std::make_unique<PngSession>();
  session->bytes = bytes;
  session->layout = &layout;
  session->png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, session.get(), OnPngError, OnPngWarning,
                                          session.get(), OnPngMalloc, OnPngFree);
  if (session->png != nullptr) session->info = png_create_info_struct(session->png);
  if (session->png == nullptr || session->info == nullptr) {
    result.error = "cannot start decoding the image";
    return result;
  }
  auto image = std::make_unique<DecodedImage>();
  bool tooLarge = false;
  if (!RunPng(*session, limits, *image, tooLarge)) {
    result.error = tooLarge ? TooLarge(image->width, image->height, limits) : Damaged(session->message);
    return result;
  }
  result.image = std::move(*image);
  return result;
}

// libjpeg reports errors by calling back, and the callback must not return: it jumps back to the
// decoding function. Everything that lives across that jump is on the heap, reached through
// pointers set before it, so nothing the jump skips is left half-changed.
struct JpegSession {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  jpeg_progress_mgr progress{};
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = {};
  int maxScans = kMaxJpegScans;
  bool tooManyScans = false;
  bool created = false;
  ~JpegSession() {
    if (created) jpeg_destroy_decompress(&info);
  }
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
  auto* session = static_cast<JpegSession*>(info->client_data);
  (*info->err->format_message)(info, session->message);
  std::longjmp(session->jump, 1);
}

void OnJpegProgress(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  auto* session = static_cast<JpegSession*>(info->client_data);
  if (decompress->input_scan_number > session->maxScans) {
    std::snprintf(session->message, sizeof session->message, "image of %ux%u pixels has more than %d scans",
                  decompress->image_width, decompress->image_height, session->maxScans);
    session->tooManyScans = true;
    std::longjmp(session->jump, 1);
  }
}

// Returns false with session.message set on a libjpeg error; `tooLarge` reports the size refusal.
bool RunJpeg(JpegSession& session, std::span<const std::uint8_t> bytes, ImageLimits limits, DecodedImage& image,
             bool& tooLarge) {
  if (setjmp(session.jump) != 0) return false;
  jpeg_decompress_struct& info = session.info;
  info.err = jpeg_std_error(&session.errors);
  session.errors.error_exit = OnJpegError;
  session.errors.emit_message = [](j_common_ptr, int) {};
  jpeg_create_decompress(&info);
  session.created = true;
  info.client_data = &session;
  session.progress.progress_monitor = OnJpegProgress;
  info.progress = &session.progress;
  info.mem->max_memory_to_use = static_cast<long>(kMaxJpegMemory);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  image.width = static_cast<int>(info.image_width);
  image.height = static_cast<int>(info.image_height);
  if (!WithinLimits(info.image_width, info.image_height, limits)) {
    tooLarge = true;
    return false;
  }
  const long pixels = static_cast<long>(info.image_width) * static_cast<long>(info.image_height);
  session.maxScans = static_cast<int>(
      std::clamp<long>(kJpegScanPixelBudget / pixels, kMinJpegScans, kMaxJpegScans));
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
  image.pixels.assign(stride * info.output_height, 0);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.pixels.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

ImageDecodeResult DecodeJpeg(std::span<const std::uint8_t> bytes, ImageLimits limits) {
  ImageDecodeResult result;
  auto session = std::make_unique<JpegSession>();
  auto image = std::make_unique<DecodedImage>();
  bool tooLarge = false;
  if (!RunJpeg(*session, bytes, limits, *image, tooLarge)) {
    result.error = tooLarge                ? TooLarge(image->width, image->height, limits)
                   : session->tooManyScans ? std::string(session->message)
                                           : Damaged(session->message);
    return result;
  }
  result.image = std::move(*image);
  return result;
}

}  // namespace

ImageDecodeResult DecodeImage(std::span<const std::uint8_t> bytes, ImageLimits limits) {
  if (bytes.empty()) return {std::nullopt, "no image data"};
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return {std::nullopt, "image data too large"};
  if (IsPng(bytes)) return DecodePng(bytes, limits);
  if (IsJpeg(bytes)) return DecodeJpeg(bytes, limits);
  return {std::nullopt, "not a PNG or JPEG image"};
}

}  // namespace engine
