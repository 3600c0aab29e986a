#pragma once
// PNG encoding through stb_image_write, for the engine only. Rows are top-down here, as in the files;
// decoding is engine/platform/Image.h.

#include <cstdint>
#include <vector>

namespace engine::detail {

// PNG bytes of RGBA8 rows, top row first; empty when encoding fails.
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgbaTopDown);

}  // namespace engine::detail
