#include "engine/render/ImageCodec.h"

#include <algorithm>
#include <climits>
#include <memory>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine::detail {
namespace {

// The JPEG decoder trusts a Huffman table's symbol count and writes that many symbols into a table of
// 256; it also goes on reading tables past the end its segment claims. Every place that could start a
// table definition (marker FF C4) is walked as the decoder would walk it (bytes past the data read as
// 0, as there) and a count over 256 refuses the file. Bytes that merely look like a marker can only
// cause a refusal, never let a bad table through.
bool JpegHuffmanTablesFit(const uint8_t* data, std::size_t size) {
  // The decoder takes any run of FF bytes before the start marker D8 as a JPEG.
  std::size_t start = 0;
  while (start < size && data[start] == 0xFF) ++start;
  if (start == 0 || start >= size || data[start] != 0xD8) return true;
  auto byteAt = [data, size](std::size_t at) -> std::size_t { return at < size ? data[at] : 0; };
  for (std::size_t i = 0; i + 1 < size; ++i) {
    if (data[i] != 0xFF || data[i + 1] != 0xC4) continue;
    long remaining = static_cast<long>(byteAt(i + 2) << 8 | byteAt(i + 3)) - 2;
    std::size_t at = i + 4;
    while (remaining > 0) {
      std::size_t symbols = 0;
      for (std::size_t k = 1; k <= 16; ++k) symbols += byteAt(at + k);
      if (symbols > 256) return false;
      at += 17 + symbols;
      remaining -= static_cast<long>(17 + symbols);
    }
  }
  return true;
}

}  // namespace

bool DecodeImage(const uint8_t* data, std::size_t size, int maxSize, std::size_t maxBytes, DecodedRgba& out,
                 std::string& error) {
  if (data == nullptr || size == 0) {
    error = "no image data";
    return false;
  }
  if (size > maxBytes || size > static_cast<std::size_t>(INT_MAX)) {
    error = "image data of " + std::to_string(size) + " bytes is over the limit";
    return false;
  }
  if (!JpegHuffmanTablesFit(data, size)) {
    error = "a JPEG Huffman table is larger than the format allows";
    return false;
  }
  const int length = static_cast<int>(size);
  int width = 0, height = 0, channels = 0;
  if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
    error = std::string("not a PNG or JPEG image (") + stbi_failure_reason() + ")";
    return false;
  }
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
    error = "image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is over the limit of " +
            std::to_string(maxSize);
    return false;
  }
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
  if (!pixels) {
    error = std::string("image does not decode (") + stbi_failure_reason() + ")";
    return false;
  }
  out.width = width;
  out.height = height;
  out.pixels.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
  return true;
}

std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgbaTopDown) {
  std::vector<uint8_t> bytes;
  auto append = [](void* context, void* chunk, int chunkSize) {
    auto* target = static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(chunk);
    target->insert(target->end(), begin, begin + chunkSize);
  };
  if (stbi_write_png_to_func(append, &bytes, width, height, 4, rgbaTopDown, width * 4) == 0) bytes.clear();
  return bytes;
}

}  // namespace engine::detail
