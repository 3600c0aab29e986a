// Picture bytes from servers and players: decoding never crashes, reads or writes out of bounds, or
// takes memory beyond its bounds, whatever the bytes.

#include <cstddef>
#include <cstdint>

#include "engine/platform/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::DecodeImage({data, size}, {512, 512});
  return 0;
}
