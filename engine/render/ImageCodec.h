#pragma once
// PNG and JPEG through stb_image / stb_image_write, for the engine only. Rows are top-down here, as
// in the files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::detail {

struct DecodedRgba {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // RGBA8, top row first
};

// False with a readable reason for undecodable bytes, input over maxBytes, or an image over maxSize
// in either dimension (checked from the header before any pixel is decoded).
bool DecodeImage(const uint8_t* data, std::size_t size, int maxSize, std::size_t maxBytes, DecodedRgba& out,
                 std::string& error);

// PNG bytes of RGBA8 rows, top row first; empty when encoding fails.
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgbaTopDown);

}  // namespace engine::detail
