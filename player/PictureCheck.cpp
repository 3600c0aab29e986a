// picture_check: for the player's tests, whether pictures a run wrote show something. Each argument
// is a PNG file that must exist, decode, and not be one colour nearly all over (a blank screen).
// Exit code 0 when every one passes; the first failure is printed.

#include <cstdio>
#include <map>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Image.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: picture_check FILE.png...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    engine::Result<std::string> bytes = engine::Files::ReadFile(path, 64u << 20);
    if (!bytes) {
      std::fprintf(stderr, "picture_check: %s: %s\n", path.c_str(), bytes.error().c_str());
      return 1;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    engine::ImageDecodeResult decoded = engine::DecodeImage({data, bytes->size()}, {8192, 8192});
    if (!decoded.image) {
      std::fprintf(stderr, "picture_check: %s: %s\n", path.c_str(), decoded.error.c_str());
      return 1;
    }
    const engine::DecodedImage& image = *decoded.image;
    std::map<uint32_t, std::size_t> counts;
    const std::size_t total = static_cast<std::size_t>(image.width) * image.height;
    for (std::size_t p = 0; p < total; ++p) {
      const std::uint8_t* px = image.pixels.data() + p * 4;
      ++counts[uint32_t{px[0]} | uint32_t{px[1]} << 8 | uint32_t{px[2]} << 16];
    }
    std::size_t most = 0;
    for (const auto& [colour, count] : counts) most = std::max(most, count);
    // Something drawn over the background: at least one pixel in a hundred.
    if (total == 0 || (total - most) * 100 < total) {
      std::fprintf(stderr, "picture_check: %s is blank\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
