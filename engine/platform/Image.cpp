#include "engine/platform/Image.h"

#include <jpeglib.h>

#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// No single buffer of a picture within 4096x4096 needs more (16-bit RGBA rows, inflated).
constexpr std::size_t kMaxDecodeAllocation = 144u << 20;
// Progressive JPEGs may carry any number of scans; each one costs a pass over the picture.
constexpr int kMaxJpegScans = 256;

void* BoundedMalloc(std::size_t size) { return size <= kMaxDecodeAllocation ? std::malloc(size) : nullptr; }
void* BoundedRealloc(void* old, std::size_t size) {
  return size <= kMaxDecodeAllocation ? std::realloc(old, size) : nullptr;
}

}  // namespace
}  // namespace engine

// The one place the PNG decoder is compiled, with PNG alone built in. Its allocations are bounded:
// it sizes some buffers from lengths written in the file (a compressed stream can claim gigabytes).
// JPEG goes to libjpeg-turbo instead: the JPEG decoder of this stb_image release reads and writes
// out of bounds on damaged Huffman tables.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_MAX_DIMENSIONS 16384
#define STBI_MALLOC(size) engine::BoundedMalloc(size)
#define STBI_REALLOC(pointer, size) engine::BoundedRealloc(pointer, size)
#define STBI_FREE(pointer) std::free(pointer)
// NOTE: damaged input must fail, never abort the player.
#define STBI_ASSERT(condition) ((void)0)
#include <stb/stb_image.h>

namespace engine {
namespace {

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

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

// The PNG decoder reserves a chunk's stated length before checking that the file holds it, and
// copies from a null buffer for an empty image-data chunk (legal, but no encoder writes one).
bool PngChunksAreSound(std::span<const std::uint8_t> bytes) {
  std::size_t offset = 8;
  while (bytes.size() - offset >= 8) {
    const std::uint32_t length = BigEndian32(bytes.data() + offset);
    const auto* type = bytes.data() + offset + 4;
    if (length > bytes.size() - offset - 8) return false;
    if (length == 0 && std::memcmp(type, "IDAT", 4) == 0) return false;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    offset += std::min<std::size_t>(12 + std::size_t{length}, bytes.size() - offset);
  }
  return true;
}

ImageDecodeResult DecodePng(std::span<const std::uint8_t> bytes, ImageLimits limits) {
  ImageDecodeResult result;
  if (!PngChunksAreSound(bytes)) {
    result.error = "damaged image (a chunk does not fit in the file)";
    return result;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
    result.error = std::string("damaged image (") + stbi_failure_reason() + ")";
    return result;
  }
  if (!WithinLimits(width, height, limits)) {
    result.error = TooLarge(width, height, limits);
    return result;
  }
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(data, length, &width, &height, &channels, STBI_rgb_alpha), stbi_image_free);
  if (!pixels) {
    result.error = std::string("damaged image (") + stbi_failure_reason() + ")";
    return result;
  }
  DecodedImage image;
  image.width = width;
  image.height = height;
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  image.pixels.assign(pixels.get(), pixels.get() + size);
  result.image = std::move(image);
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
  if (decompress->input_scan_number > kMaxJpegScans) {
    auto* session = static_cast<JpegSession*>(info->client_data);
    std::snprintf(session->message, sizeof session->message, "more than %d scans", kMaxJpegScans);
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
  info.mem->max_memory_to_use = static_cast<long>(2 * kMaxDecodeAllocation);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  image.width = static_cast<int>(info.image_width);
  image.height = static_cast<int>(info.image_height);
  if (!WithinLimits(info.image_width, info.image_height, limits)) {
    tooLarge = true;
    return false;
  }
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
    result.error = tooLarge ? TooLarge(image->width, image->height, limits)
                            : std::string("damaged image (") + session->message + ")";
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
