#include "engine/platform/Image.h"

#include <climits>
#include <memory>

// The one place the decoder is compiled. Only the formats textures accept are built in, which also
// keeps the rest of the decoder out of reach of outside bytes.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>

namespace engine {

ImageDecodeResult DecodeImage(std::span<const std::uint8_t> bytes, ImageLimits limits) {
  ImageDecodeResult result;
  if (bytes.empty()) {
    result.error = "no image data";
    return result;
  }
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    result.error = "image data too large";
    return result;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
    result.error = std::string("not a PNG or JPEG image (") + stbi_failure_reason() + ")";
    return result;
  }
  if (width <= 0 || height <= 0 || width > limits.maxWidth || height > limits.maxHeight) {
    result.error = "image of " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels exceeds the limit of " + std::to_string(limits.maxWidth) + "x" +
                   std::to_string(limits.maxHeight);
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

}  // namespace engine
