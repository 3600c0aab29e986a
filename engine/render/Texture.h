#pragma once
// Texture: the base of images the compositor samples or draws into. Pixels are RGBA8 in rows from the
// bottom row up (row 0 is the bottom, as in screen and texture coordinates); PNG files store rows top
// down, so encoding and decoding turn them over.

#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

class Texture : public Object {
 public:
  int width() const noexcept { return width_; }
  int height() const noexcept { return height_; }

  // Data for whoever samples the texture; the compositor always samples the nearest texel.
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  int anisoLevel = 1;

  // The largest width or height any texture may have; a bigger request is a programming error.
  static constexpr int kMaxSize = 16384;

 protected:
  Texture() = default;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
