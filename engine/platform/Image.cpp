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

// libpng, like libjpeg, reports errors by calling back and then jumps back to the decoding function;
// what lives across the jump is on the heap, as for JPEG below.
struct PngSession {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;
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
  std::memcpy(out, session->bytes.data() + session->offset, length);
  session->offset += length;
}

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
  // The size is checked below against the caller's limits, with a readable reason.
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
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
  png_read_image(png, session.rows.data());
  // The chunks after the pixels, up to the end marker, are checked too.
  png_read_end(png, nullptr);
  return true;
}

ImageDecodeResult DecodePng(std::span<const std::uint8_t> bytes, ImageLimits limits) {
  ImageDecodeResult result;
  auto session = std::make_unique<PngSession>();
  session->bytes = bytes;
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
