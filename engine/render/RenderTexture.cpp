/*
 * Manages render textures whose pixels are allocated on first access, and a per-player pool of
 * temporary ones. GetTemporary hands out an idle pooled texture that matches the request exactly,
 * or makes one and adds it to the pool; ReleaseTemporary marks it idle again. Textures in use stay
 * listed in the pool, so inUse_ alone tells whether one may be handed out.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/platform/Debug.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {
// Released temporaries kept for reuse; more are destroyed.
constexpr std::size_t kMaxPooled = 8;
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat colourFormat)
    : depth(depthBits), format(colourFormat) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize)
    throw std::invalid_argument("RenderTexture size " + std::to_string(width) + "x" + std::to_string(height) +
                                " is outside 1.." + std::to_string(kMaxSize));
  width_ = width;
  height_ = height;
}

RenderTexture::~RenderTexture() = default;

bool RenderTexture::Create() {
  // An existing buffer is left as it is, so calling Create again does not wipe what was drawn.
  if (pixels_.empty()) pixels_.assign(static_cast<std::size_t>(width_) * height_, Color32(0, 0, 0, 0));
  return true;
}

// Swapping with an empty vector gives up the memory, where clear() would keep the capacity.
void RenderTexture::Release() { std::vector<Color32>().swap(pixels_); }

Color32* RenderTexture::data() {
  Create();
  return pixels_.data();
}

Color32 RenderTexture::GetPixel32(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
  return data()[static_cast<std::size_t>(y) * width_ + x];
}

RenderTexture* RenderTexture::active() { return detail::RenderWorld::Get().active.get(); }

void RenderTexture::SetActive(RenderTexture* texture) {
  detail::RenderWorld::Get().active = Ref<RenderTexture>(texture);
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBuffer, RenderTextureFormat format) {
  detail::RenderWorld& world = detail::RenderWorld::Get();
  auto& pool = world.temporaryPool;
  // The pool holds weak handles, so textures destroyed elsewhere leave null entries; they must go
  // before the loop below dereferences each one.
  pool.erase(std::remove_if(pool.begin(), pool.end(), [](const Ref<RenderTexture>& t) { return !t; }), pool.end());
  for (const Ref<RenderTexture>& t : pool) {
    RenderTexture* candidate = t.get();
    if (!candidate->inUse_ && candidate->width_ == width && candidate->height_ == height &&
        candidate->format == format && candidate->depth == depthBuffer) {
      // The pixels are not cleared, so the new user may find what the last one drew.
      candidate->inUse_ = true;
      return candidate;
    }
  }
  auto* made = NewObject<RenderTexture>(width, height, depthBuffer, format);
  made->name = "TempBuffer";
  made->temporary_ = true;
  made->inUse_ = true;
  pool.emplace_back(made);
  return made;
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
  if (!IsAlive(texture)) return;
  if (!texture->temporary_ || !texture->inUse_) {
    Debug::LogWarning("ReleaseTemporary was given a render texture that is not a temporary in use.");
    return;
  }
  texture->inUse_ = false;
  auto& pool = detail::RenderWorld::Get().temporaryPool;
  std::size_t idle = 0;
  for (const Ref<RenderTexture>& t : pool)
    if (t && !t->inUse_) ++idle;
  // The texture just given back is already counted: with eight others idle the count is nine, and
  // this one is destroyed while those eight stay.
  if (idle > kMaxPooled) {
    pool.erase(std::remove(pool.begin(), pool.end(), Ref<RenderTexture>(texture)), pool.end());
    Object::DestroyImmediate(texture);
  }
}

}  // namespace engine
