// Picture bytes through Texture2D::LoadImage (the decoder with the texture's limits, rows turned
// over) and back out through EncodeToPNG: a refusal leaves the texture unchanged, and an image that
// loads comes back from its own PNG pixel for pixel.
//
// Pictures over 256 pixels a side are left out: a few header bytes can announce one at the texture's
// full limit, and decoding and encoding it again under the sanitizers takes seconds. The decoder's
// size check, which reads only the header, is the image_decode target's business.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/Debug.h"
#include "engine/platform/Image.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Debug::SetEcho(false);
  constexpr int kMaxSide = 256;
  const engine::ImageDecodeResult probe = engine::DecodeImage({data, size}, {kMaxSide, kMaxSide});
  if (!probe.image && probe.error.find("exceeds the limit") != std::string::npos) return 0;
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
