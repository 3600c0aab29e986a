#pragma once
// Texture2D: an image in memory (RGBA8, rows bottom-up). Scripts read and write pixels, copy the
// active render texture into it, and turn it into PNG bytes and back.
//
// Decoding takes outside bytes (downloaded pictures, resource files): images over kMaxDecodeSize in
// either dimension, or over kMaxDecodeBytes of input, are refused with a logged error and leave the
// texture as it was.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

struct DecodedImage;

// Formats are recorded as data; every texture stores RGBA8.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

class Texture2D : public Texture {
 public:
  static constexpr int kMaxDecodeSize = 4096;
  static constexpr std::size_t kMaxDecodeBytes = 32u * 1024u * 1024u;

  // Sizes outside 1..kMaxSize throw std::invalid_argument. New pixels are transparent black.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
            bool linear = false);

  TextureFormat format() const noexcept { return format_; }
  bool isReadable() const noexcept { return readable_; }
  int mipmapCount() const noexcept { return mipChain_ ? 1 + MipLevelsBelow() : 1; }
  // Colour space as data: linear textures skip the sRGB conversion a GPU would do.
  bool isLinear() const noexcept { return linear_; }

  // Out-of-range coordinates follow wrapMode (Clamp and MirrorOnce clamp, Repeat and Mirror wrap).
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  std::vector<Color> GetPixels() const;
  // A block; parts outside the texture are refused (logged) and give an empty vector.
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  std::vector<Color32> GetPixels32() const;

  // Writes outside the texture are ignored.
  void SetPixel(int x, int y, Color color);
  // The whole image; a vector of the wrong size is refused with a logged error.
  void SetPixels(const std::vector<Color>& colors);
  void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
  void SetPixels32(const std::vector<Color32>& colors);

  // Marks the pixels as uploaded. makeNoLongerReadable makes later reads and writes fail (logged);
  // the compositor can still draw the texture.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  // A new size; the pixels become transparent black. False (logged) for sizes outside 1..kMaxSize.
  bool Reinitialize(int width, int height);

  // Copies `source` (pixels of the active render texture, or of the screen when none is active) to
  // (destX, destY). Parts outside the source or this texture are skipped with a warning.
  void ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps = true);

  // PNG bytes of the image (empty, logged, when it is not readable).
  std::vector<uint8_t> EncodeToPNG() const;
  // Replaces size and pixels with a decoded PNG or JPEG. False, with a logged error and the texture
  // unchanged, for bytes that do not decode or exceed the limits.
  bool LoadImage(const uint8_t* data, std::size_t size, bool markNonReadable = false);
  bool LoadImage(const std::vector<uint8_t>& data, bool markNonReadable = false) {
    return LoadImage(data.data(), data.size(), markNonReadable);
  }
  bool LoadImage(std::string_view data, bool markNonReadable = false) {
    return LoadImage(reinterpret_cast<const uint8_t*>(data.data()), data.size(), markNonReadable);
  }
  // From already decoded RGBA8 rows (top row first, as decoders give them).
  bool LoadRawTopDown(int width, int height, const uint8_t* rgba);
  // A new texture the player owns, from a decoded picture (a downloaded one); nullptr, logged, for an
  // empty or inconsistent one.
  static Texture2D* FromImage(const DecodedImage& image);

  // The pixels as the compositor samples them (no readability check).
  const Color32* data() const noexcept { return pixels_.data(); }
  Color32* data() noexcept { return pixels_.data(); }
  // Times Apply has been called (lets tests see that a script applied its writes).
  int applyCount() const noexcept { return applyCount_; }

 private:
  bool CheckReadable(const char* operation) const;
  int MipLevelsBelow() const;
  int WrapX(int x) const;
  int WrapY(int y) const;

  std::vector<Color32> pixels_;
  TextureFormat format_;
  bool mipChain_;
  bool linear_;
  bool readable_ = true;
  int applyCount_ = 0;
};

}  // namespace engine
