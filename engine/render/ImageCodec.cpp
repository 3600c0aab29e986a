/*
 * Encodes an RGBA image to PNG in memory: stb passes the encoded bytes to a callback, which
 * appends them to the returned vector.
 */
#include "engine/render/ImageCodec.h"

#include <stb/stb_image_write.h>

namespace engine::detail {

std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgbaTopDown) {
  std::vector<uint8_t> bytes;
  auto append = [](void* context, void* chunk, int chunkSize) {
    auto* target = static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(chunk);
    target->insert(target->end(), begin, begin + chunkSize);
  };
  // Rows are tightly packed, four bytes per pixel.
  if (stbi_write_png_to_func(append, &bytes, width, height, 4, rgbaTopDown, width * 4) == 0) bytes.clear();
  return bytes;
}

}  // namespace engine::detail
