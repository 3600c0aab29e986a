// Each sprite is placed once: the map from its texel coordinates to target pixels is a 3x3 projective
// transform (affine for orthographic views and for sprites facing the camera), inverted so every
// covered pixel centre finds its texel. In the affine case a row's covered span is solved exactly and
// the loop body is two multiply-adds, a texel fetch and a blend.

#include "engine/render/Compositor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::detail {
namespace {

struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

struct View {
  Matrix4x4 worldToView;
  Matrix4x4 projection;
  Rect pixelRect;
  PixelBox viewport;
  double nearPlane = 0, farPlane = 0;
  bool orthographic = false;
  int cullingMask = -1;
};

// Where one sprite lands. (a, b) are texel offsets from the sprite rect's bottom-left corner.
struct Placement {
  double inv[3][3] = {};  // pixel (x, y, 1) -> (a, b, w), homogeneous
  double depth[3] = {};   // camera depth = depth . (a, b, 1)
  bool affine = false;
  bool depthTest = false;  // the sprite crosses the near or far plane
  PixelBox box;
  const Color32* texels = nullptr;
  int texWidth = 0, texHeight = 0;
  double rectX = 0, rectY = 0, rectW = 0, rectH = 0;
  int txMin = 0, txMax = 0, tyMin = 0, tyMax = 0;
};

// Pixel coordinates of far-off or broken geometry stay in int range.
int PixelCoord(double v) {
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

bool Invert3(const double m[3][3], double out[3][3]) {
  const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  if (!std::isfinite(det) || std::fabs(det) < 1e-18) return false;
  const double k = 1.0 / det;
  out[0][0] = c00 * k;
  out[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * k;
  out[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k;
  out[1][0] = c01 * k;
  out[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k;
  out[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * k;
  out[2][0] = c02 * k;
  out[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * k;
  out[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k;
  return true;
}

bool Place(const View& view, const Sprite& sprite, bool flipX, bool flipY, const Matrix4x4& objectToWorld,
           Placement& p) {
  Texture2D* texture = sprite.texture();
  if (texture == nullptr) return false;
  const Rect rect = sprite.rect();
  const Vector2 pivot = sprite.pivot();
  const float ppu = sprite.pixelsPerUnit();
  const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;

  Matrix4x4 texelToLocal = Matrix4x4::identity();
  texelToLocal(0, 0) = sx / ppu;
  texelToLocal(0, 3) = -sx * pivot.x / ppu;
  texelToLocal(1, 1) = sy / ppu;
  texelToLocal(1, 3) = -sy * pivot.y / ppu;
  const Matrix4x4 toView = view.worldToView * objectToWorld * texelToLocal;
  const Matrix4x4 toClip = view.projection * toView;

  const Rect& pr = view.pixelRect;
  const double hx = pr.width * 0.5, cx = pr.x + pr.width * 0.5;
  const double hy = pr.height * 0.5, cy = pr.y + pr.height * 0.5;
  double h[3][3];
  const int columns[3] = {0, 1, 3};
  for (int k = 0; k < 3; ++k) {
    const int c = columns[k];
    h[0][k] = hx * toClip(0, c) + cx * toClip(3, c);
    h[1][k] = hy * toClip(1, c) + cy * toClip(3, c);
    h[2][k] = toClip(3, c);
    p.depth[k] = -static_cast<double>(toView(2, c));
  }

  const double corners[4][2] = {{0, 0}, {rect.width, 0}, {0, rect.height}, {rect.width, rect.height}};
  bool allNear = true, allFar = true, anyNear = false, anyFar = false;
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (const auto& corner : corners) {
    const double d = p.depth[0] * corner[0] + p.depth[1] * corner[1] + p.depth[2];
    allNear = allNear && d < view.nearPlane;
    allFar = allFar && d > view.farPlane;
    anyNear = anyNear || d < view.nearPlane;
    anyFar = anyFar || d > view.farPlane;
    const double w = h[2][0] * corner[0] + h[2][1] * corner[1] + h[2][2];
    if (w > 0) {
      const double x = (h[0][0] * corner[0] + h[0][1] * corner[1] + h[0][2]) / w;
      const double y = (h[1][0] * corner[0] + h[1][1] * corner[1] + h[1][2]) / w;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  if (allNear || allFar) return false;
  p.depthTest = anyNear || anyFar;
  p.box = view.viewport;
  // A perspective sprite reaching behind the near plane has no finite outline: test every pixel.
  if (view.orthographic || !anyNear) {
    if (!(minX <= maxX && minY <= maxY)) return false;
    p.box.x0 = std::max(p.box.x0, PixelCoord(std::floor(minX)));
    p.box.y0 = std::max(p.box.y0, PixelCoord(std::floor(minY)));
    p.box.x1 = std::min(p.box.x1, PixelCoord(std::ceil(maxX)));
    p.box.y1 = std::min(p.box.y1, PixelCoord(std::ceil(maxY)));
  }
  if (p.box.empty()) return false;
  if (!Invert3(h, p.inv)) return false;  // seen edge-on

  // Projective terms too small to move a texel across the sprite: treat as affine.
  const double wScale = std::fabs(p.inv[2][2]);
  if (std::fabs(p.inv[2][0]) * view.viewport.x1 + std::fabs(p.inv[2][1]) * view.viewport.y1 <= 1e-9 * wScale) {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) p.inv[r][c] /= p.inv[2][2];
    p.affine = true;
  }

  p.texels = texture->data();
  p.texWidth = texture->width();
  p.texHeight = texture->height();
  p.rectX = rect.x, p.rectY = rect.y, p.rectW = rect.width, p.rectH = rect.height;
  p.txMin = std::clamp(static_cast<int>(std::floor(rect.x)), 0, p.texWidth - 1);
  p.txMax = std::clamp(static_cast<int>(std::ceil(rect.xMax())) - 1, p.txMin, p.texWidth - 1);
  p.tyMin = std::clamp(static_cast<int>(std::floor(rect.y)), 0, p.texHeight - 1);
  p.tyMax = std::clamp(static_cast<int>(std::ceil(rect.yMax())) - 1, p.tyMin, p.texHeight - 1);
  return true;
}

// Narrows [lo, hi) to the integers i with 0 <= c + step * i < limit.
void NarrowSpan(double c, double step, double limit, int& lo, int& hi) {
  if (step > 0) {
    lo = std::max(lo, PixelCoord(std::ceil(-c / step)));
    hi = std::min(hi, PixelCoord(std::ceil((limit - c) / step)));
  } else if (step < 0) {
    lo = std::max(lo, PixelCoord(std::floor((limit - c) / step) + 1));
    hi = std::min(hi, PixelCoord(std::floor(c / -step) + 1));
  } else if (!(c >= 0 && c < limit)) {
    hi = lo;
  }
}

// Calls plot(pixelIndex, texel) for every target pixel whose centre the sprite covers.
template <class Plot>
void Raster(const Placement& p, const View& view, int targetWidth, Plot&& plot) {
  for (int y = p.box.y0; y < p.box.y1; ++y) {
    const double py = y + 0.5;
    const std::size_t rowStart = static_cast<std::size_t>(y) * targetWidth;
    if (p.affine) {
      const double a0 = p.inv[0][0] * 0.5 + p.inv[0][1] * py + p.inv[0][2], da = p.inv[0][0];
      const double b0 = p.inv[1][0] * 0.5 + p.inv[1][1] * py + p.inv[1][2], db = p.inv[1][0];
      int lo = p.box.x0, hi = p.box.x1;
      NarrowSpan(a0, da, p.rectW, lo, hi);
      NarrowSpan(b0, db, p.rectH, lo, hi);
      for (int x = lo; x < hi; ++x) {
        const double a = a0 + da * x, b = b0 + db * x;
        if (p.depthTest) {
          const double d = p.depth[0] * a + p.depth[1] * b + p.depth[2];
          if (d < view.nearPlane || d > view.farPlane) continue;
        }
        const int tx = std::clamp(static_cast<int>(p.rectX + a), p.txMin, p.txMax);
        const int ty = std::clamp(static_cast<int>(p.rectY + b), p.tyMin, p.tyMax);
        plot(rowStart + x, p.texels[static_cast<std::size_t>(ty) * p.texWidth + tx]);
      }
    } else {
      for (int x = p.box.x0; x < p.box.x1; ++x) {
        const double px = x + 0.5;
        const double w = p.inv[2][0] * px + p.inv[2][1] * py + p.inv[2][2];
        if (w == 0) continue;
        const double a = (p.inv[0][0] * px + p.inv[0][1] * py + p.inv[0][2]) / w;
        const double b = (p.inv[1][0] * px + p.inv[1][1] * py + p.inv[1][2]) / w;
        if (!(a >= 0 && a < p.rectW && b >= 0 && b < p.rectH)) continue;
        const double d = p.depth[0] * a + p.depth[1] * b + p.depth[2];
        if (d < view.nearPlane || d > view.farPlane) continue;
        const int tx = std::clamp(static_cast<int>(p.rectX + a), p.txMin, p.txMax);
        const int ty = std::clamp(static_cast<int>(p.rectY + b), p.tyMin, p.tyMax);
        plot(rowStart + x, p.texels[static_cast<std::size_t>(ty) * p.texWidth + tx]);
      }
    }
  }
}

inline uint32_t Div255(uint32_t v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}

// Straight alpha, source over destination.
inline void Blend(Color32& d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (a == 0) return;
  if (a == 255) {
    d = Color32(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255);
    return;
  }
  const uint32_t inverse = 255 - a;
  if (d.a == 255) {
    d.r = static_cast<uint8_t>(Div255(r * a + d.r * inverse));
    d.g = static_cast<uint8_t>(Div255(g * a + d.g * inverse));
    d.b = static_cast<uint8_t>(Div255(b * a + d.b * inverse));
    return;
  }
  const uint32_t sourceWeight = a * 255;
  const uint32_t destWeight = d.a * inverse;
  const uint32_t total = sourceWeight + destWeight;  // resulting alpha, times 255
  const uint32_t half = total / 2;
  d.r = static_cast<uint8_t>((r * sourceWeight + d.r * destWeight + half) / total);
  d.g = static_cast<uint8_t>((g * sourceWeight + d.g * destWeight + half) / total);
  d.b = static_cast<uint8_t>((b * sourceWeight + d.b * destWeight + half) / total);
  d.a = static_cast<uint8_t>(Div255(total));
}

enum class MaskTest { None, Inside, Outside };

template <bool kTinted, MaskTest kMask>
void DrawSprite(const Placement& p, const View& view, DrawTarget target, const uint32_t tint[4],
                const uint8_t* coverage) {
  Color32* pixels = target.pixels;
  Raster(p, view, target.width, [&](std::size_t i, Color32 t) {
    if constexpr (kMask == MaskTest::Inside) {
      if (coverage[i] == 0) return;
    } else if constexpr (kMask == MaskTest::Outside) {
      if (coverage[i] != 0) return;
    }
    if constexpr (kTinted) {
      Blend(pixels[i], Div255(t.r * tint[0]), Div255(t.g * tint[1]), Div255(t.b * tint[2]), Div255(t.a * tint[3]));
    } else {
      Blend(pixels[i], t.r, t.g, t.b, t.a);
    }
  });
}

template <bool kTinted>
void DrawWithMask(MaskTest mask, const Placement& p, const View& view, DrawTarget target, const uint32_t tint[4],
                  const uint8_t* coverage) {
  switch (mask) {
    case MaskTest::None:
      return DrawSprite<kTinted, MaskTest::None>(p, view, target, tint, coverage);
    case MaskTest::Inside:
      return DrawSprite<kTinted, MaskTest::Inside>(p, view, target, tint, coverage);
    case MaskTest::Outside:
      return DrawSprite<kTinted, MaskTest::Outside>(p, view, target, tint, coverage);
  }
}

struct DrawItem {
  SpriteRenderer* renderer;
  int layerValue;
  int order;
  float distance;
  int instanceId;
  Placement placement;
};

struct MaskItem {
  const SpriteMask* mask;
  Placement placement;
  float cutoff;  // in 0..255 alpha units
};

bool Drawable(const Renderer& r, const View& view) {
  const GameObject* go = r.gameObject();
  return go != nullptr && r.enabled() && go->activeInHierarchy() && (view.cullingMask & (1 << (go->layer & 31))) != 0;
}

int LayerValue(const RenderWorld& world, int id) {
  for (std::size_t i = 0; i < world.layers.size(); ++i)
    if (world.layers[i].id == id) return static_cast<int>(i);
  return 0;
}

}  // namespace

void RenderCamera(const Camera& camera, DrawTarget target) {
  RenderWorld& world = RenderWorld::Get();
  View view;
  view.worldToView = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix();
  view.pixelRect = camera.pixelRect();
  view.nearPlane = camera.nearClipPlane;
  view.farPlane = camera.farClipPlane;
  view.orthographic = camera.orthographic;
  view.cullingMask = camera.cullingMask;
  const Rect& pr = view.pixelRect;
  view.viewport.x0 = std::clamp(static_cast<int>(std::lround(pr.x)), 0, target.width);
  view.viewport.y0 = std::clamp(static_cast<int>(std::lround(pr.y)), 0, target.height);
  view.viewport.x1 = std::clamp(static_cast<int>(std::lround(pr.x + pr.width)), 0, target.width);
  view.viewport.y1 = std::clamp(static_cast<int>(std::lround(pr.y + pr.height)), 0, target.height);
  if (view.viewport.empty() || target.pixels == nullptr) return;

  if (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox) {
    const Color32 background(camera.backgroundColor);
    for (int y = view.viewport.y0; y < view.viewport.y1; ++y) {
      Color32* row = target.pixels + static_cast<std::size_t>(y) * target.width;
      std::fill(row + view.viewport.x0, row + view.viewport.x1, background);
    }
  }

  const Vector3 cameraPosition = camera.transform()->position();
  std::vector<DrawItem> items;
  items.reserve(world.spriteRenderers.items().size());
  for (SpriteRenderer* r : world.spriteRenderers.items()) {
    if (!Drawable(*r, view)) continue;
    const Sprite* sprite = r->sprite.get();
    if (sprite == nullptr) continue;
    const Transform* t = r->transform();
    DrawItem item{r, LayerValue(world, r->sortingLayerID), r->sortingOrder, 0.0f, r->GetInstanceID(), {}};
    if (!Place(view, *sprite, r->flipX, r->flipY, t->localToWorldMatrix(), item.placement)) continue;
    r->MarkVisible();
    const Vector3 position = t->position();
    item.distance = camera.orthographic ? -view.worldToView.MultiplyPoint3x4(position).z
                                        : Vector3::Distance(position, cameraPosition);
    items.push_back(item);
  }
  std::sort(items.begin(), items.end(), [](const DrawItem& x, const DrawItem& y) {
    if (x.layerValue != y.layerValue) return x.layerValue < y.layerValue;
    if (x.order != y.order) return x.order < y.order;
    if (x.distance != y.distance) return x.distance > y.distance;
    return x.instanceId < y.instanceId;
  });

  std::vector<MaskItem> masks;
  bool masksPlaced = false;
  std::vector<uint8_t> coverage;
  std::vector<std::size_t> coverageKey, key;
  bool coverageReady = false;

  for (const DrawItem& item : items) {
    const SpriteRenderer& r = *item.renderer;
    const Color c = r.color;
    uint32_t tint[4] = {Color32::ToByte(c.r), Color32::ToByte(c.g), Color32::ToByte(c.b), Color32::ToByte(c.a)};
    if (tint[3] == 0) continue;
    const bool tinted = tint[0] != 255 || tint[1] != 255 || tint[2] != 255 || tint[3] != 255;

    MaskTest test = MaskTest::None;
    if (r.maskInteraction != SpriteMaskInteraction::None) {
      test = r.maskInteraction == SpriteMaskInteraction::VisibleInsideMask ? MaskTest::Inside : MaskTest::Outside;
      if (!masksPlaced) {
        masksPlaced = true;
        for (SpriteMask* m : world.masks.items()) {
          if (!Drawable(*m, view) || m->sprite.get() == nullptr) continue;
          MaskItem mi{m, {}, m->alphaCutoff * 255.0f};
          if (Place(view, *m->sprite.get(), false, false, m->transform()->localToWorldMatrix(), mi.placement)) {
            m->MarkVisible();
            masks.push_back(mi);
          }
        }
      }
      key.clear();
      for (std::size_t k = 0; k < masks.size(); ++k)
        if (masks[k].mask->AffectsSortingPosition(item.layerValue, item.order)) key.push_back(k);
      if (!coverageReady || key != coverageKey) {
        coverage.assign(static_cast<std::size_t>(target.width) * target.height, 0);
        for (std::size_t k : key) {
          const float cutoff = masks[k].cutoff;
          Raster(masks[k].placement, view, target.width, [&](std::size_t i, Color32 t) {
            if (t.a > cutoff) coverage[i] = 1;
          });
        }
        coverageKey = key;
        coverageReady = true;
      }
    }
    if (tinted) {
      DrawWithMask<true>(test, item.placement, view, target, tint, coverage.data());
    } else {
      DrawWithMask<false>(test, item.placement, view, target, tint, coverage.data());
    }
  }
}

}  // namespace engine::detail
