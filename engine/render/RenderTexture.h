#pragma once
// RenderTexture: a texture that cameras draw into. Its pixel buffer exists between Create (or first
// use) and Release. `active` is where Texture2D::ReadPixels reads from; it is per player and holds a
// weak handle, so a destroyed render texture is never read.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Default = 7, R8 = 16, RGBA32 = 24 };

class RenderTexture : public Texture {
 public:
  // Sizes outside 1..kMaxSize throw std::invalid_argument.
  RenderTexture(int width, int height, int depth = 24, RenderTextureFormat format = RenderTextureFormat::ARGB32);
  ~RenderTexture() override;

  int depth;
  RenderTextureFormat format;

  // Allocates the pixel buffer (transparent black); true when it exists afterwards.
  bool Create();
  // Frees the pixel buffer; the next use makes a fresh one.
  void Release();
  bool IsCreated() const noexcept { return !pixels_.empty(); }

  // The pixels, creating the buffer on first use.
  Color32* data();
  Color32 GetPixel32(int x, int y);

  static RenderTexture* active();
  static void SetActive(RenderTexture* texture);

  // A render texture from the player's pool (or a new one); give it back with ReleaseTemporary.
  static RenderTexture* GetTemporary(int width, int height, int depthBuffer = 0,
                                     RenderTextureFormat format = RenderTextureFormat::ARGB32);
  static void ReleaseTemporary(RenderTexture* texture);

 private:
  std::vector<Color32> pixels_;
  bool temporary_ = false;
  bool inUse_ = false;
};

}  // namespace engine
