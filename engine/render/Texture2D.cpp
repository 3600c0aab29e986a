/*
 * Holds an image as one array of RGBA8 pixels and offers reading, writing, copying from the render
 * target, and PNG in and out. Pixel (x, y) sits at y * width_ + x with row 0 at the bottom, so
 * width_, height_ and pixels_ must change together. Methods that read or edit pixels first pass
 * CheckReadable, which logs and refuses once the texture is marked unreadable. Decoded pictures
 * enter through LoadRawTopDown, which turns the rows over; EncodeToPNG turns them back.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/platform/Debug.h"
#include "engine/platform/Image.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

static_assert(sizeof(Color32) == 4, "pixels are copied as RGBA8 bytes");

bool ValidSize(int width, int height) {
  return width >= 1 && height >= 1 && width <= Texture::kMaxSize && height <= Texture::kMaxSize;
}

// Callers rule out negative sides first, because the cast would turn -1 into a huge count.
std::size_t PixelCount(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

int Wrap(int v, int size, TextureWrapMode mode) {
  if (v >= 0 && v < size) return v;
  switch (mode) {
    case TextureWrapMode::Repeat:
      // The remainder keeps the sign of v in C++, hence the added size: with size 4, -1 gives -1,
      // then 3, and 5 gives 1.
      return ((v % size) + size) % size;
    case TextureWrapMode::Mirror: {
      // One period is the image followed by its mirror image. With size 4, v 4 gives m 4 and texel
      // 3, v 5 gives texel 2, and v -1 gives m 7 and texel 0.
      const int period = size * 2;
      const int m = ((v % period) + period) % period;
      return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::MirrorOnce:
      // Reflects once about the lower edge, so -1 reads texel 0 and -4 reads texel 3; anything
      // further out stays on the last texel.
      if (v < 0) v = -v - 1;
      return std::min(v, size - 1);
    case TextureWrapMode::Clamp:
    default:
      return std::clamp(v, 0, size - 1);
  }
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : format_(format), mipChain_(mipChain), linear_(linear) {
  // A constructor cannot return a failure, so a bad size throws before any pixels are allocated;
  // Reinitialize logs and returns false for the same case.
  if (!ValidSize(width, height))
    throw std::invalid_argument("Texture2D size " + std::to_string(width) + "x" + std::to_string(height) +
                                " is outside 1.." + std::to_string(kMaxSize));
  width_ = width;
  height_ = height;
  pixels_.assign(PixelCount(width, height), Color32(0, 0, 0, 0));
}

int Texture2D::MipLevelsBelow() const {
  int levels = 0;
  // Counts halvings of the longer side down to 1: 256 gives 8, 300x100 also gives 8 because odd
  // sizes round down, and 1x1 gives 0.
  for (int size = std::max(width_, height_); size > 1; size /= 2) ++levels;
  return levels;
}

int Texture2D::WrapX(int x) const { return Wrap(x, width_, wrapMode); }
int Texture2D::WrapY(int y) const { return Wrap(y, height_, wrapMode); }

bool Texture2D::CheckReadable(const char* operation) const {
  if (readable_) return true;
  Debug::LogError(std::string("Texture '") + name + "' is not readable; " + operation + " was refused.");
  return false;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  if (!CheckReadable("GetPixel")) return Color32(0, 0, 0, 0);
  // Coordinates outside the image are wrapped by wrapMode, whereas SetPixel ignores them.
  return pixels_[static_cast<std::size_t>(WrapY(y)) * width_ + WrapX(x)];
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y); }

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width_, height_); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
  std::vector<Color> out;
  if (!CheckReadable("GetPixels")) return out;
  // A block that sticks out is refused whole rather than clipped or wrapped. An empty result can
  // therefore mean a refusal or a block with no area.
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ || y + blockHeight > height_) {
    Debug::LogError("GetPixels: the block lies outside texture '" + name + "'.");
    return out;
  }
  out.reserve(PixelCount(blockWidth, blockHeight));
  for (int row = y; row < y + blockHeight; ++row)
    for (int col = x; col < x + blockWidth; ++col)
      out.push_back(pixels_[static_cast<std::size_t>(row) * width_ + col]);
  return out;
}

std::vector<Color32> Texture2D::GetPixels32() const {
  if (!CheckReadable("GetPixels32")) return {};
  return pixels_;
}

void Texture2D::SetPixel(int x, int y, Color color) {
  if (!CheckReadable("SetPixel")) return;
  // Writes outside the image are dropped without a message.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = Color32(color);
}

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width_, height_, colors); }

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
  if (!CheckReadable("SetPixels")) return;
  // The count is compared last, once the sides are known not to be negative. It must match
  // exactly: a 3x2 block takes 6 colours, bottom row first and left to right.
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ || y + blockHeight > height_ ||
      colors.size() != PixelCount(blockWidth, blockHeight)) {
    Debug::LogError("SetPixels: the block does not fit texture '" + name + "' or has the wrong number of colours.");
    return;
  }
  std::size_t i = 0;
  for (int row = y; row < y + blockHeight; ++row)
    for (int col = x; col < x + blockWidth; ++col)
      pixels_[static_cast<std::size_t>(row) * width_ + col] = Color32(colors[i++]);
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
  if (!CheckReadable("SetPixels32")) return;
  // Only an exact match may replace the array, since its length has to stay width_ * height_.
  if (colors.size() != pixels_.size()) {
    Debug::LogError("SetPixels32: " + std::to_string(colors.size()) + " colours for texture '" + name + "' of " +
                    std::to_string(pixels_.size()) + " pixels.");
    return;
  }
  pixels_ = colors;
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
  ++applyCount_;
  // From here on the methods guarded by CheckReadable refuse. LoadImage is not guarded and sets
  // the flag afresh.
  if (makeNoLongerReadable) readable_ = false;
}

bool Texture2D::Reinitialize(int width, int height) {
  if (!ValidSize(width, height)) {
    Debug::LogError("Texture2D.Reinitialize: size " + std::to_string(width) + "x" + std::to_string(height) +
                    " is outside 1.." + std::to_string(kMaxSize) + ".");
    return false;
  }
  width_ = width;
  height_ = height;
  // The old picture is not kept or scaled; every pixel becomes transparent black.
  pixels_.assign(PixelCount(width, height), Color32(0, 0, 0, 0));
  return true;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps) {
  if (!CheckReadable("ReadPixels")) return;
  detail::RenderWorld& world = detail::RenderWorld::Get();
  const Color32* from = nullptr;
  int fromWidth = 0, fromHeight = 0;
  // The active render texture is the source when there is one, otherwise the screen buffer.
  // fromWidth must come from the same image, as it is also the row stride below.
  if (RenderTexture* active = world.active.get()) {
    from = active->data();
    fromWidth = active->width();
    fromHeight = active->height();
  } else {
    from = world.ScreenPixels();
    fromWidth = world.screenWidth;
    fromHeight = world.screenHeight;
  }
  // The corner is rounded down and the size to the nearest whole number, so x 10.6 with width 3.5
  // reads 4 columns from 10.
  const int sx = static_cast<int>(std::floor(source.x));
  const int sy = static_cast<int>(std::floor(source.y));
  const int sw = static_cast<int>(std::lround(source.width));
  const int sh = static_cast<int>(std::lround(source.height));
  // The copy is clipped to both images; anything cut off is reported once.
  const int x0 = std::max({sx, 0, sx - destX});
  const int y0 = std::max({sy, 0, sy - destY});
  // The last term is the room left in this texture, expressed in source columns. Reading 20
  // columns from 10 to destX 50 in a 64-wide texture stops at 24, so 14 columns land in 50..63.
  const int x1 = std::min({sx + sw, fromWidth, sx + (width_ - destX)});
  const int y1 = std::min({sy + sh, fromHeight, sy + (height_ - destY)});
  if (x0 != sx || y0 != sy || x1 != sx + sw || y1 != sy + sh)
    Debug::LogWarning("ReadPixels: part of the rectangle lies outside the source or texture '" + name +
                      "' and was not read.");
  for (int y = y0; y < y1; ++y) {
    // With no columns left, the copy below would get a range that ends before it begins.
    if (x1 <= x0) break;
    const Color32* row = from + static_cast<std::size_t>(y) * fromWidth;
    // Shifts the destination by what was clipped at the start: destX -3 with sx 10 gives x0 13,
    // and the first pixel lands in column 0.
    const std::size_t to = static_cast<std::size_t>(destY + (y - sy)) * width_ + (destX + (x0 - sx));
    std::copy(row + x0, row + x1, pixels_.data() + to);
  }
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  if (!CheckReadable("EncodeToPNG")) return {};
  std::vector<uint8_t> topDown(PixelCount(width_, height_) * 4);
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const uint8_t*>(pixels_.data() + static_cast<std::size_t>(y) * width_);
    // Row 0 is the bottom here but the last row in a PNG: in an image 3 high, rows 0, 1, 2 go to
    // 2, 1, 0.
    std::copy(row, row + rowBytes, topDown.data() + static_cast<std::size_t>(height_ - 1 - y) * rowBytes);
  }
  std::vector<uint8_t> png = detail::EncodePng(width_, height_, topDown.data());
  if (png.empty()) Debug::LogError("Texture '" + name + "' could not be encoded as PNG.");
  return png;
}

bool Texture2D::LoadImage(const uint8_t* data, std::size_t size, bool markNonReadable) {
  if (size > kMaxDecodeBytes) {
    Debug::LogError("Texture2D.LoadImage: " + std::to_string(size) + " bytes of image data is over the limit.");
    return false;
  }
  const ImageDecodeResult decoded = DecodeImage({data, size}, {kMaxDecodeSize, kMaxDecodeSize});
  if (!decoded.image) {
    Debug::LogError("Texture2D.LoadImage: " + decoded.error + ".");
    return false;
  }
  // Format and readability change only after the pixels are in. LoadRawTopDown checks its input
  // before touching anything, so a failed load leaves the texture as it was.
  if (!LoadRawTopDown(decoded.image->width, decoded.image->height, decoded.image->pixels.data())) return false;
  format_ = TextureFormat::RGBA32;
  readable_ = !markNonReadable;
  return true;
}

Texture2D* Texture2D::FromImage(const DecodedImage& image) {
  // The byte count is checked here because LoadRawTopDown gets a bare pointer and cannot know its
  // length. A 2x2 picture must hold exactly 16 bytes.
  if (!ValidSize(image.width, image.height) || image.pixels.size() != PixelCount(image.width, image.height) * 4) {
    Debug::LogError("Texture2D: a decoded picture of " + std::to_string(image.width) + "x" +
                    std::to_string(image.height) + " pixels does not hold its pixels.");
    return nullptr;
  }
  auto* texture = NewObject<Texture2D>(image.width, image.height, TextureFormat::RGBA32, false);
  texture->LoadRawTopDown(image.width, image.height, image.pixels.data());
  return texture;
}

// The caller must supply width * height * 4 bytes at rgba, top row first. The data is copied, so
// the buffer may be released afterwards.
bool Texture2D::LoadRawTopDown(int width, int height, const uint8_t* rgba) {
  if (!ValidSize(width, height) || rgba == nullptr) {
    Debug::LogError("Texture2D: raw image of " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels was refused.");
    return false;
  }
  width_ = width;
  height_ = height;
  // resize is enough, with no clearing, because the loop overwrites every pixel.
  pixels_.resize(PixelCount(width, height));
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba + static_cast<std::size_t>(height - 1 - y) * rowBytes;
    std::copy(row, row + rowBytes,
              reinterpret_cast<uint8_t*>(pixels_.data() + static_cast<std::size_t>(y) * width));
  }
  return true;
}

}  // namespace engine
