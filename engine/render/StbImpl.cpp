// The one place the PNG encoder is compiled (decoding is libpng's, in engine/platform/Image.cpp).
// It only ever sees pixels the engine made. Its rows are deflated by zlib: the encoder's own deflate
// took most of a capture's time, and zlib's streams are smaller.

#include <zlib.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The encoder frees what this returns with free().
unsigned char* Deflate(const unsigned char* data, int length, int* outLength, int quality) {
  uLongf size = compressBound(static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(size));
  if (out == nullptr) return nullptr;
  // Above zlib's default level (6) the pictures the engine draws barely shrink and take far longer.
  const int level = std::clamp(quality, 1, 6);
  if (compress2(out, &size, data, static_cast<uLong>(length), level) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLength = static_cast<int>(size);
  return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS Deflate
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
