// Picture bytes through Texture2D::LoadImage (the decoder with the texture's limits, rows turned
// over) and back out through EncodeToPNG: a refusal leaves the texture unchanged, and an image that
// loads comes back from its own PNG pixel for pixel.

#include <cstddef>
#include <cstdint>

#include "engine/platform/Debug.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Debug::SetEcho(false);
  engine::Texture2D texture(1, 1);
  if (!texture.LoadImage(data, size)) {
    if (texture.width() != 1 || texture.height() != 1) __builtin_trap();
    return 0;
  }
  if (texture.width() > engine::Texture2D::kMaxDecodeSize || texture.height() > engine::Texture2D::kMaxDecodeSize)
    __builtin_trap();
  engine::Texture2D copy(1, 1);
  if (!copy.LoadImage(texture.EncodeToPNG()) || copy.GetPixels32() != texture.GetPixels32()) __builtin_trap();
  return 0;
}
