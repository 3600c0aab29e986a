// The one place the image library's implementation is compiled. Only the formats the client meets
// (PNG pictures and JPEG photos) are built, to keep the decoder that sees outside bytes small.

#include <cstddef>
#include <cstdlib>
#include <cstring>

// NOTE: the decoder copies zero bytes from a null buffer for empty PNG chunks. That is harmless but
// undefined, and the sanitizers stop on it, so its copies skip empty ranges.
namespace {
inline void* CopyUnlessEmpty(void* to, const void* from, std::size_t size) {
  return size == 0 ? to : std::memcpy(to, from, size);
}
}  // namespace
#define memcpy(to, from, size) CopyUnlessEmpty(to, from, size)

// A PNG chunk may claim any length, and the decoder reserves it before reading; no allocation may pass
// what the largest image we accept needs (4096 x 4096, 16 bits per channel, with room to spare).
namespace {
constexpr std::size_t kMaxAllocation = std::size_t{192} << 20;
inline void* BoundedMalloc(std::size_t size) { return size > kMaxAllocation ? nullptr : std::malloc(size); }
inline void* BoundedRealloc(void* block, std::size_t size) {
  return size > kMaxAllocation ? nullptr : std::realloc(block, size);
}
}  // namespace
#define STBI_MALLOC(size) BoundedMalloc(size)
#define STBI_REALLOC(block, size) BoundedRealloc(block, size)
#define STBI_FREE(block) std::free(block)

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#undef memcpy
