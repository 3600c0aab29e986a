#pragma once
// Decoded pictures: the RGBA8 pixels a texture is built from, and the engine's one decoder of image
// bytes: PNG (libpng) and JPEG (libjpeg-turbo). The bytes come from servers and players, so
// decoding is bounded in picture size, in memory, in the compressed PNG data a picture of its size
// can need and in JPEG scans, and damaged bytes (a chunk whose checksum fails, data past the last
// row, a flood of empty chunks, a transparency chunk longer than the palette) only fail.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
  int width = 0;
  int height = 0;
  // RGBA8, rows from the top of the picture down, width * height * 4 bytes.
  std::vector<std::uint8_t> pixels;
};

struct ImageLimits {
  int maxWidth = 4096;
  int maxHeight = 4096;
};

// The image, or an empty optional and a readable reason (not PNG or JPEG, damaged, too large).
struct ImageDecodeResult {
  std::optional<DecodedImage> image;
  std::string error;
};

// NOTE: the size is read from the header before any pixel memory is taken, so a small file that
// claims a huge picture costs nothing.
ImageDecodeResult DecodeImage(std::span<const std::uint8_t> bytes, ImageLimits limits = {});

}  // namespace engine
