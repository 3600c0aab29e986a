#include "engine/render/ImageCodec.h"

#include <climits>
#include <memory>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine::detail {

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
