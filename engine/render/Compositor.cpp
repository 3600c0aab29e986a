// Each sprite is placed once: the map from its texel coordinates to target pixels is a 3x3 projective
// transform (affine for orthographic views and for sprites facing the camera), inverted so every
// covered pixel centre finds its texel. In the affine case a row's covered span is solved exactly,
// texel coordinates then step in 32.32 fixed point, and pixels blend four at a time.

#include "engine/render/Compositor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::detail {
namespace {

// Where one sprite lands. (a, b) are texel offsets from the sprite rect's bottom-left corner.
struct Placement {
  // The bottom row gives w, the divisor for a and b. When affine is set, Place has scaled the
  // matrix so that w is 1, and Raster leaves the division out.
  double inv[3][3] = {};  // pixel (x, y, 1) -> (a, b, w), homogeneous
  double depth[3] = {};   // camera depth = depth . (a, b, 1)
  bool affine = false;
  bool depthTest = false;  // the sprite crosses the near or far plane
  PixelBox box;
  const Color32* texels = nullptr;
  int texWidth = 0, texHeight = 0;
  double rectX = 0, rectY = 0, rectW = 0, rectH = 0;
  // The first and last texel column and row that may be read, inclusive and inside the texture,
  // whereas the rect above can have fractional edges.
  int txMin = 0, txMax = 0, tyMin = 0, tyMax = 0;
};

// Pixel coordinates of far-off or broken geometry stay in int range.
int PixelCoord(double v) {
  // Only NaN differs from itself. It is handled first, because std::clamp would pass it on and
  // converting it to int is undefined.
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

bool Invert3(const double m[3][3], double out[3][3]) {
  // The adjugate divided by the determinant. These three cofactors serve twice: they give the
  // determinant and fill the first column of the result.
  const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  // A matrix that flattens the plane to a line, or holds infinite or NaN terms, has no usable
  // inverse; out is then left untouched.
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

bool Place(const CameraView& view, const Sprite& sprite, bool flipX, bool flipY, const Matrix4x4& objectToWorld,
           Placement& p) {
  // Works out the texel-to-pixel matrix, the corner depths and bounds, the clipped box, the
  // inverse and the texel limits, in that order. It returns false as soon as nothing can show, and
  // p may be half filled by then, so callers use it only on true.
  Texture2D* texture = sprite.texture();
  if (texture == nullptr) return false;
  const Rect rect = sprite.rect();
  const Vector2 pivot = sprite.pivot();
  const float ppu = sprite.pixelsPerUnit();
  const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;

  // The local position is sign * (texel - pivot) / ppu, so a flip mirrors about the pivot. With
  // pivot 16 and 32 pixels per unit, texel 32 lands at 0.5, or at -0.5 when flipped.
  Matrix4x4 texelToLocal = Matrix4x4::identity();
  texelToLocal(0, 0) = sx / ppu;
  texelToLocal(0, 3) = -sx * pivot.x / ppu;
  texelToLocal(1, 1) = sy / ppu;
  texelToLocal(1, 3) = -sy * pivot.y / ppu;
  const Matrix4x4 toView = view.worldToView * objectToWorld * texelToLocal;
  const Matrix4x4 toClip = view.projection * toView;

  const Rect& pr = view.pixelRect;
  // A normalised x of -1..1 becomes cx + hx * x in pixels: for a rect from 0 to 800 both are 400,
  // so -1 gives 0 and 1 gives 800. Below, the formula is multiplied through by w, which keeps h a
  // plain matrix.
  const double hx = pr.width * 0.5, cx = pr.x + pr.width * 0.5;
  const double hy = pr.height * 0.5, cy = pr.y + pr.height * 0.5;
  double h[3][3];
  // A sprite is flat at local z 0, so the z column drops out and the 4x4 transform shrinks to a
  // 3x3 one over (a, b, 1).
  const int columns[3] = {0, 1, 3};
  for (int k = 0; k < 3; ++k) {
    const int c = columns[k];
    h[0][k] = hx * toClip(0, c) + cx * toClip(3, c);
    h[1][k] = hy * toClip(1, c) + cy * toClip(3, c);
    h[2][k] = toClip(3, c);
    // View space looks down -z, so the sign turns z into the distance in front of the camera.
    p.depth[k] = -static_cast<double>(toView(2, c));
  }

  const double corners[4][2] = {{0, 0}, {rect.width, 0}, {0, rect.height}, {rect.width, rect.height}};
  bool allNear = true, allFar = true, anyNear = false, anyFar = false;
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (const auto& corner : corners) {
    // Depth is linear over the sprite, so its extremes lie at the corners. When all four are
    // nearer than the near plane, or all four beyond the far one, no part of the sprite is in
    // range.
    const double d = p.depth[0] * corner[0] + p.depth[1] * corner[1] + p.depth[2];
    allNear = allNear && d < view.nearPlane;
    allFar = allFar && d > view.farPlane;
    anyNear = anyNear || d < view.nearPlane;
    anyFar = anyFar || d > view.farPlane;
    const double w = h[2][0] * corner[0] + h[2][1] * corner[1] + h[2][2];
    // A corner with w of 0 or less is not in front of the eye and has no usable pixel position, so
    // it stays out of the bounds.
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
    // This also catches the case where no corner counted, since the bounds are then still 1e300
    // and -1e300.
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
  // For a pixel, w is inv[2][0] * x + inv[2][1] * y + inv[2][2]. If the first two terms come to at
  // most a billionth of the third even at the viewport's far edges, w counts as constant.
  if (std::fabs(p.inv[2][0]) * view.viewport.x1 + std::fabs(p.inv[2][1]) * view.viewport.y1 <= 1e-9 * wScale) {
    // inv[2][2] is both the divisor and the last element visited, so it keeps its value until the
    // other eight are scaled and then becomes 1.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) p.inv[r][c] /= p.inv[2][2];
    p.affine = true;
  }

  p.texels = texture->data();
  p.texWidth = texture->width();
  p.texHeight = texture->height();
  p.rectX = rect.x, p.rectY = rect.y, p.rectW = rect.width, p.rectH = rect.height;
  // The edges are widened to whole texels: a rect from 10.5 to 20.25 gives columns 10 to 20. The
  // lower bound of the second clamp keeps at least one column even where the rect lies off the
  // texture.
  p.txMin = std::clamp(static_cast<int>(std::floor(rect.x)), 0, p.texWidth - 1);
  p.txMax = std::clamp(static_cast<int>(std::ceil(rect.xMax())) - 1, p.txMin, p.texWidth - 1);
  p.tyMin = std::clamp(static_cast<int>(std::floor(rect.y)), 0, p.texHeight - 1);
  p.tyMax = std::clamp(static_cast<int>(std::ceil(rect.yMax())) - 1, p.tyMin, p.texHeight - 1);
  return true;
}

// Narrows [lo, hi) to the integers i with 0 <= c + step * i < limit.
void NarrowSpan(double c, double step, double limit, int& lo, int& hi) {
  // A rising value enters at 0 and leaves at limit. With c -2.5, step 0.5 and limit 8, lo is 5
  // (value 0, included) and hi is 21, where the value would be 8.
  if (step > 0) {
    lo = std::max(lo, PixelCoord(std::ceil(-c / step)));
    hi = std::min(hi, PixelCoord(std::ceil((limit - c) / step)));
  } else if (step < 0) {
    // A falling value enters below limit and leaves after 0. With c 7.5, step -0.5 and limit 8, lo
    // is 0, as -1 would give exactly 8, and hi is 16, as 15 still gives 0.
    lo = std::max(lo, PixelCoord(std::floor((limit - c) / step) + 1));
    hi = std::min(hi, PixelCoord(std::floor(c / -step) + 1));
  } else if (!(c >= 0 && c < limit)) {
    // With step 0 the value is the same along the whole row, so the row is either left as it is or
    // emptied here.
    hi = lo;
  }
}

// Pixels as 32-bit words (r in the low byte, alpha in the high one), so blends work on two channels
// per multiply.
inline uint32_t LoadPixel(const Color32* pixel) {
  // Copied with memcpy, since reading a Color32 through a uint32_t pointer would break the
  // aliasing rules. Red lands in the low byte on a little-endian machine.
  uint32_t v;
  std::memcpy(&v, pixel, sizeof v);
  return v;
}
inline void StorePixel(Color32* pixel, uint32_t v) { std::memcpy(static_cast<void*>(pixel), &v, sizeof v); }

// One affine row in 32.32 fixed point: texel coordinates step by an add each. False (nothing drawn)
// when rounding would take an end of the row outside the texel rect; the caller then clamps.
template <class Plot>
bool SteppedRow(int lo, int hi, double u0, double du, double v0, double dv, int txMin, int txMax, int tyMin,
                int tyMax, const Color32* texels, int texWidth, std::size_t rowStart, Plot& plot) {
  // This is 2^32: the upper half of a coordinate holds the texel index, the lower half its
  // fraction. Texel 2.5 is stored as 2 * 2^32 + 2^31, and shifting right by 32 gives 2.
  constexpr double kOne = 4294967296.0;
  // Truncation is off by at most 2^-32 of a texel: far below what nearest sampling can show.
  int64_t u = static_cast<int64_t>((u0 + du * lo) * kOne);
  int64_t v = static_cast<int64_t>((v0 + dv * lo) * kOne);
  const int64_t stepU = static_cast<int64_t>(du * kOne), stepV = static_cast<int64_t>(dv * kOne);
  const int64_t last = hi - 1 - lo;
  // The steps are equal, so if the first and the last coordinate are inside, those between are too
  // and the loops need no test per pixel. The caller must pass lo < hi.
  const int64_t uEnd = u + stepU * last, vEnd = v + stepV * last;
  auto inside = [](int64_t value, int minimum, int maximum) {
    // The shift rounds down, so -0.25 becomes texel -1 and fails, where a cast from double would
    // have given 0.
    const int64_t texel = value >> 32;
    return texel >= minimum && texel <= maximum;
  };
  if (!inside(u, txMin, txMax) || !inside(uEnd, txMin, txMax) || !inside(v, tyMin, tyMax) ||
      !inside(vEnd, tyMin, tyMax))
    return false;
  // Decided at compile time: a plot with a Span method takes the whole row itself, any other, such
  // as the lambda that marks mask coverage, gets the loops below.
  if constexpr (requires { plot.Span(lo, hi, u, stepU, v, stepV, texels, texWidth, rowStart); }) {
    plot.Span(lo, hi, u, stepU, v, stepV, texels, texWidth, rowStart);
    return true;
  }
  if (stepV == 0) {
    // An upright sprite's row reads one texel row.
    const Color32* const row = texels + static_cast<std::size_t>(v >> 32) * texWidth;
    for (int x = lo; x < hi; ++x, u += stepU) plot(rowStart + x, LoadPixel(row + (u >> 32)));
    return true;
  }
  for (int x = lo; x < hi; ++x, u += stepU, v += stepV)
    plot(rowStart + x, LoadPixel(texels + static_cast<std::size_t>(v >> 32) * texWidth + (u >> 32)));
  return true;
}

// Calls plot(pixelIndex, packedTexel) for every target pixel whose centre the sprite covers.
// NOTE: every value the loops read is copied to a local first. Pixels are written through uint8_t
// fields, which may alias anything, so fields read through a pointer would be reloaded after every
// store.
template <class Plot>
void Raster(const Placement& p, const CameraView& view, int targetWidth, Plot&& plot) {
  const double i00 = p.inv[0][0], i01 = p.inv[0][1], i02 = p.inv[0][2];
  const double i10 = p.inv[1][0], i11 = p.inv[1][1], i12 = p.inv[1][2];
  const double i20 = p.inv[2][0], i21 = p.inv[2][1], i22 = p.inv[2][2];
  const double d0 = p.depth[0], d1 = p.depth[1], d2 = p.depth[2];
  const double nearPlane = view.nearPlane, farPlane = view.farPlane;
  const double rectX = p.rectX, rectY = p.rectY, rectW = p.rectW, rectH = p.rectH;
  const int txMin = p.txMin, txMax = p.txMax, tyMin = p.tyMin, tyMax = p.tyMax;
  const int texWidth = p.texWidth;
  const Color32* const texels = p.texels;
  const bool depthTest = p.depthTest;
  const int x0 = p.box.x0, x1 = p.box.x1, y0 = p.box.y0, y1 = p.box.y1;
  const std::size_t stride = static_cast<std::size_t>(targetWidth);
  for (int y = y0; y < y1; ++y) {
    // Pixel y reaches from y to y + 1 and is sampled at its centre.
    const double py = y + 0.5;
    const std::size_t rowStart = static_cast<std::size_t>(y) * stride;
    if (p.affine) {
      // Along the row a is a0 + da * x, with the half pixel to the centre folded into a0, and b
      // works alike. The two NarrowSpan calls cut the same [lo, hi), so what is left passes both
      // rect tests.
      const double a0 = i00 * 0.5 + i01 * py + i02, da = i00;
      const double b0 = i10 * 0.5 + i11 * py + i12, db = i10;
      int lo = x0, hi = x1;
      NarrowSpan(a0, da, rectW, lo, hi);
      NarrowSpan(b0, db, rectH, lo, hi);
      if (lo >= hi) continue;
      // Sprites that cross a clip plane need a depth for each pixel and so skip the stepping. The
      // loop below also takes rows that SteppedRow turned down, and its clamps pull a rounded-out
      // end back to the nearest allowed texel.
      if (!depthTest && SteppedRow(lo, hi, rectX + a0, da, rectY + b0, db, txMin, txMax, tyMin, tyMax, texels,
                                   texWidth, rowStart, plot))
        continue;
      for (int x = lo; x < hi; ++x) {
        const double a = a0 + da * x, b = b0 + db * x;
        if (depthTest) {
          const double d = d0 * a + d1 * b + d2;
          if (d < nearPlane || d > farPlane) continue;
        }
        const int tx = std::clamp(static_cast<int>(rectX + a), txMin, txMax);
        const int ty = std::clamp(static_cast<int>(rectY + b), tyMin, tyMax);
        plot(rowStart + x, LoadPixel(texels + static_cast<std::size_t>(ty) * texWidth + tx));
      }
    } else {
      for (int x = x0; x < x1; ++x) {
        const double px = x + 0.5;
        // Here w changes from pixel to pixel, so no span is solved and each pixel of the box is
        // divided and tested on its own.
        const double w = i20 * px + i21 * py + i22;
        if (w == 0) continue;
        const double a = (i00 * px + i01 * py + i02) / w;
        const double b = (i10 * px + i11 * py + i12) / w;
        // Written as a negation so that NaN is rejected too.
        if (!(a >= 0 && a < rectW && b >= 0 && b < rectH)) continue;
        // The line through a pixel can meet the sprite's plane behind the camera. The depth is
        // negative there, so a near plane above 0 rejects it.
        const double d = d0 * a + d1 * b + d2;
        if (d < nearPlane || d > farPlane) continue;
        const int tx = std::clamp(static_cast<int>(rectX + a), txMin, txMax);
        const int ty = std::clamp(static_cast<int>(rectY + b), tyMin, tyMax);
        plot(rowStart + x, LoadPixel(texels + static_cast<std::size_t>(ty) * texWidth + tx));
      }
    }
  }
}

inline uint32_t Div255(uint32_t v) {
  // Divides by 255 with rounding and without a division, for products of two bytes: 127 gives 0,
  // 128 gives 1, and 65025 (255 * 255) gives (65153 + 254) >> 8 = 255.
  v += 128;
  return (v + (v >> 8)) >> 8;
}

// Div255 on the two 16-bit lanes (bits 0..15 and 16..31) of v at once.
inline uint32_t Div255Lanes(uint32_t v) {
  // A lane reaches at most 65025 + 128 + 254 = 65407, so it does not carry into its neighbour. The
  // masks drop the bits that the shift moves from the upper lane into the lower.
  v += 0x00800080u;
  v += (v >> 8) & 0x00FF00FFu;
  return (v >> 8) & 0x00FF00FFu;
}

// Over a translucent destination the result is the alpha-weighted mix: per (source alpha, destination
// alpha) the source's share of it (of 65536) and the resulting alpha.
struct TranslucentBlend {
  // Indexed by source alpha << 8 | destination alpha. A share can be the full 65536, which does
  // not fit 16 bits.
  std::vector<uint32_t> share = std::vector<uint32_t>(256 * 256);
  std::vector<uint8_t> alpha = std::vector<uint8_t>(256 * 256);
  TranslucentBlend() {
    for (uint32_t a = 0; a < 256; ++a)
      for (uint32_t da = 0; da < 256; ++da) {
        // The source weighs a * 255 and the destination da * (255 - a). For 128 over 128 that is
        // 32640 of 48896: a share of 43748, about two thirds, and an alpha of 192. Over a clear
        // destination the share is 65536, so the source colour comes through unchanged.
        const uint32_t sourceWeight = a * 255, total = sourceWeight + da * (255 - a);
        share[a << 8 | da] = total == 0
                                 ? 0
                                 : static_cast<uint32_t>((uint64_t{sourceWeight} * 65536 + total / 2) / total);
        alpha[a << 8 | da] = static_cast<uint8_t>(Div255(total));
      }
  }
};

const TranslucentBlend& Translucent() {
  // Built at the first blend over a translucent pixel, then shared by later ones.
  static const TranslucentBlend tables;
  return tables;
}

// Straight alpha, source over destination. `source` is a packed colour with its alpha.
inline void Blend(Color32* pixel, uint32_t source) {
  // Four cases, cheapest first: a clear source changes nothing, an opaque one replaces the pixel,
  // an opaque destination needs one weighted sum per channel, and the rest goes through the
  // tables.
  const uint32_t a = source >> 24;
  if (a == 0) return;
  if (a == 255) {
    StorePixel(pixel, source);
    return;
  }
  const uint32_t dest = LoadPixel(pixel);
  const uint32_t da = dest >> 24;
  if (da == 255) {
    const uint32_t inverse = 255 - a;
    // One multiply serves red and blue. The weights add up to 255, so a lane stays at or below
    // 65025 and cannot spill into the other. A source of 200 at alpha 128 over 100 gives (25600 +
    // 12700) / 255, rounded to 150.
    const uint32_t rb = Div255Lanes((source & 0x00FF00FFu) * a + (dest & 0x00FF00FFu) * inverse);
    const uint32_t g = Div255(((source >> 8) & 0xFFu) * a + ((dest >> 8) & 0xFFu) * inverse);
    StorePixel(pixel, rb | g << 8 | 0xFF000000u);
    return;
  }
  const TranslucentBlend& t = Translucent();
  const int share = static_cast<int>(t.share[a << 8 | da]);
  auto mix = [share](uint32_t s, uint32_t d) {
    // Signed, since the difference is negative when the source is darker. From 100 to 200 with
    // share 43748, (100 * 43748 + 32768) >> 16 is 67, giving 167.
    const int from = static_cast<int>(d & 0xFFu), to = static_cast<int>(s & 0xFFu);
    return static_cast<uint32_t>(from + (((to - from) * share + 32768) >> 16));
  };
  StorePixel(pixel, mix(source, dest) | mix(source >> 8, dest >> 8) << 8 | mix(source >> 16, dest >> 16) << 16 |
                        uint32_t{t.alpha[a << 8 | da]} << 24);
}

#if defined(__SSE2__)
// Exact rounded division by 255 of 16-bit lanes holding at most 255 * 255.
inline __m128i Div255Words(__m128i x) {
  // The sums stay at or below 65407, within an unsigned 16-bit lane; the logical shift treats them
  // as unsigned.
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Source over an opaque destination, for two pixels in 16-bit lanes: what Blend gives.
inline __m128i OverWords(__m128i s, __m128i d) {
  // Copies each pixel's alpha word over its four lanes. The alpha lane of the result is not a
  // proper alpha, so callers set that byte to 255 afterwards.
  __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  return Div255Words(
      _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))));
}

// Four packed sources over four opaque destination pixels.
inline __m128i OverOpaque(__m128i source, __m128i dest) {
  // Widens bytes to words, blends two pixels per half and packs them again. The results are at
  // most 255, so the saturation in the pack changes no value.
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = OverWords(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(dest, zero));
  const __m128i high = OverWords(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(dest, zero));
  return _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
}
#endif

enum class MaskTest { None, Inside, Outside };

// The tint as four tables of texel channel -> tinted channel, already in place in the packed word.
struct TintTable {
  uint32_t channel[4][256];
  explicit TintTable(const uint32_t tint[4]) {
    for (int c = 0; c < 4; ++c)
      for (uint32_t v = 0; v < 256; ++v) channel[c][v] = Div255(v * tint[c]) << (8 * c);
  }
  uint32_t Apply(uint32_t texel) const {
    return channel[0][texel & 0xFFu] | channel[1][(texel >> 8) & 0xFFu] | channel[2][(texel >> 16) & 0xFFu] |
           channel[3][texel >> 24];
  }
};

// Draws one sprite's texels: per pixel through the mask test, the tint and Blend; rows four pixels at a
// time where the vector unit allows (groups over a translucent destination or on a mask's edge go one
// pixel at a time).
template <bool kTinted, MaskTest kMask>
struct SpritePlot {
  Color32* pixels;
  // One byte for each target pixel, 1 where a mask covers it and 0 elsewhere. It is read only when
  // kMask is Inside or Outside, and may be null otherwise.
  const uint8_t* coverage;
  // Set only for tinted draws. It points at a table on DrawSprite's stack, so the plot must not
  // outlive that call.
  const TintTable* tints;
  uint32_t tint[4];

  void operator()(std::size_t i, uint32_t texel) const {
    if constexpr (kMask == MaskTest::Inside) {
      if (coverage[i] == 0) return;
    } else if constexpr (kMask == MaskTest::Outside) {
      if (coverage[i] != 0) return;
    }
    if constexpr (kTinted) {
      Blend(pixels + i, tints->Apply(texel));
    } else {
      Blend(pixels + i, texel);
    }
  }

#if defined(__SSE2__)
  void Span(int lo, int hi, int64_t u, int64_t stepU, int64_t v, int64_t stepV, const Color32* texels, int texWidth,
            std::size_t rowStart) const {
    // SteppedRow has already checked both ends of the row against the texel limits, so texels are
    // read here without a bounds test.
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i tintWords = _mm_setr_epi16(static_cast<short>(tint[0]), static_cast<short>(tint[1]),
                                             static_cast<short>(tint[2]), static_cast<short>(tint[3]),
                                             static_cast<short>(tint[0]), static_cast<short>(tint[1]),
                                             static_cast<short>(tint[2]), static_cast<short>(tint[3]));
    const Color32* const uprightRow = stepV == 0 ? texels + static_cast<std::size_t>(v >> 32) * texWidth : nullptr;
    int x = lo;
    for (; x + 4 <= hi; x += 4) {
      // The coordinates advance while the four texels are fetched, so each continue below leaves
      // them right for the next group.
      uint32_t t[4];
      if (uprightRow != nullptr) {
        for (uint32_t& texel : t) {
          texel = LoadPixel(uprightRow + (u >> 32));
          u += stepU;
        }
      } else {
        for (uint32_t& texel : t) {
          texel = LoadPixel(texels + static_cast<std::size_t>(v >> 32) * texWidth + (u >> 32));
          u += stepU;
          v += stepV;
        }
      }
      if ((t[0] | t[1] | t[2] | t[3]) >> 24 == 0) continue;  // nothing to draw: four clear texels
      if constexpr (kMask != MaskTest::None) {
        uint32_t covered;
        std::memcpy(&covered, coverage + rowStart + x, sizeof covered);
        // Coverage bytes are 0 or 1, so four of them compare as one word. For Inside, 0x01010101
        // draws the whole group and 0 skips it; for Outside it is the reverse. A mix such as
        // 0x00000101 goes pixel by pixel.
        const uint32_t drawn = kMask == MaskTest::Inside ? 0x01010101u : 0u;
        if (covered == (drawn ^ 0x01010101u)) continue;  // all four masked away
        if (covered != drawn) {
          for (int k = 0; k < 4; ++k) (*this)(rowStart + x + k, t[k]);
          continue;
        }
      }
      Color32* const out = pixels + rowStart + x;
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
      // After the AND the colour bytes are 0 on both sides and compare equal, so the mask is
      // 0xFFFF exactly when all four destination alphas are 255.
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(d, alphaBytes), alphaBytes)) != 0xFFFF) {
        // A translucent destination needs the exact mix: one pixel at a time.
        for (int k = 0; k < 4; ++k) (*this)(rowStart + x + k, t[k]);
        continue;
      }
      const __m128i texel = _mm_setr_epi32(static_cast<int>(t[0]), static_cast<int>(t[1]), static_cast<int>(t[2]),
                                           static_cast<int>(t[3]));
      __m128i sLow = _mm_unpacklo_epi8(texel, zero), sHigh = _mm_unpackhi_epi8(texel, zero);
      if constexpr (kTinted) {
        // tintWords holds the tint twice because one register carries two pixels. The rounding is
        // that of TintTable, so a pixel gets the same colour on either path.
        sLow = Div255Words(_mm_mullo_epi16(sLow, tintWords));
        sHigh = Div255Words(_mm_mullo_epi16(sHigh, tintWords));
      }
      const __m128i low = OverWords(sLow, _mm_unpacklo_epi8(d, zero));
      const __m128i high = OverWords(sHigh, _mm_unpackhi_epi8(d, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(_mm_packus_epi16(low, high), alphaBytes));
    }
    // The last one to three pixels, or the whole row if it is shorter than four.
    for (; x < hi; ++x, u += stepU, v += stepV)
      (*this)(rowStart + x, LoadPixel(texels + static_cast<std::size_t>(v >> 32) * texWidth + (u >> 32)));
  }
#endif
};

template <bool kTinted, MaskTest kMask>
void DrawSprite(const Placement& p, const CameraView& view, DrawTarget target, const uint32_t tint[4],
                const uint8_t* coverage) {
  SpritePlot<kTinted, kMask> plot{target.pixels, coverage, nullptr, {tint[0], tint[1], tint[2], tint[3]}};
  if constexpr (kTinted) {
    // The table lives in this block, so Raster has to finish inside it. Building it costs 1024
    // entries per sprite, which untinted sprites are spared.
    const TintTable table(tint);
    plot.tints = &table;
    Raster(p, view, target.width, plot);
  } else {
    Raster(p, view, target.width, plot);
  }
}

template <bool kTinted>
void DrawWithMask(MaskTest mask, const Placement& p, const CameraView& view, DrawTarget target,
                  const uint32_t tint[4], const uint8_t* coverage) {
  // Turns the mask test, known only at run time, into a template argument, so the pixel loops
  // carry no branch for it.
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
  // Either renderer or extra is set, and that decides how the item is drawn; the four values after
  // them are the sort keys for both kinds.
  SpriteRenderer* renderer;  // nullptr for a draw another module added
  const SortedDraw* extra;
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

bool Drawable(const Renderer& r, const CameraView& view) {
  const GameObject* go = r.gameObject();
  // Masking with 31 keeps the shift in range. A layer of 5 tests bit 32 of cullingMask.
  return go != nullptr && r.enabled() && go->activeInHierarchy() &&
         (view.cullingMask & (1 << (go->layer & 31))) != 0;
}

int LayerValue(const RenderWorld& world, int id) {
  // The position in the list is the sorting value, so reordering the layers changes what draws
  // first. An unknown id gets 0 and sorts with the first layer.
  for (std::size_t i = 0; i < world.layers.size(); ++i)
    if (world.layers[i].id == id) return static_cast<int>(i);
  return 0;
}

std::vector<CameraDrawSource>& CameraSources() {
  // A static inside the function is built at the first call, so a source can register during
  // static initialisation, whatever the order of the modules.
  static std::vector<CameraDrawSource> sources;
  return sources;
}

std::vector<OverlayDrawSource>& OverlaySources() {
  static std::vector<OverlayDrawSource> sources;
  return sources;
}

}  // namespace

void AddCameraDrawSource(CameraDrawSource source) {
  auto& sources = CameraSources();
  // A source that is already listed is not added again, as it would then draw twice.
  if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
}

void AddOverlayDrawSource(OverlayDrawSource source) {
  auto& sources = OverlaySources();
  if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
}

bool CameraView::ToPixel(Vector3 world, Vector2& pixel) const {
  const Vector4 clip = worldToClip * Vector4(world.x, world.y, world.z, 1.0f);
  // The negation also rejects NaN. On this return pixel is left as it was, while a point that only
  // fails the depth test below has it written.
  if (!(clip.w > 0.0f)) return false;
  // Maps -1..1 onto the rect: with x 100 and width 200, a clip.x / clip.w of 0 gives 200, the
  // middle.
  pixel.x = pixelRect.x + (clip.x / clip.w * 0.5f + 0.5f) * pixelRect.width;
  pixel.y = pixelRect.y + (clip.y / clip.w * 0.5f + 0.5f) * pixelRect.height;
  const float depth = -worldToView.MultiplyPoint3x4(world).z;
  return depth >= nearPlane && depth <= farPlane;
}

float CameraView::SortDistance(Vector3 world) const {
  // An orthographic view sorts by depth along its axis, a perspective one by the straight distance
  // from the camera, so there two objects at equal depth can differ.
  return orthographic ? -worldToView.MultiplyPoint3x4(world).z : Vector3::Distance(world, position);
}

void RenderScreen(DrawTarget target) {
  if (target.pixels == nullptr) return;
  std::fill(target.pixels, target.pixels + static_cast<std::size_t>(target.width) * target.height,
            Color32(0, 0, 0, 255));
  std::vector<Camera*> cameras;
  for (Camera* camera : Camera::allCameras())
    if (!camera->targetTexture) cameras.push_back(camera);
  // Lower depth draws first and ends up underneath. The sort is stable, so cameras of equal depth
  // keep the creation order that allCameras gives.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* camera : cameras) RenderCamera(*camera, target, true);
  // Overlays come after the cameras so that they lie on top, and before the pass that makes the
  // pixels opaque.
  for (OverlayDrawSource source : OverlaySources()) source(target);
  // The screen itself has no transparency: what shows through a clear camera is its colour.
  for (Color32 *p = target.pixels, *end = p + static_cast<std::size_t>(target.width) * target.height; p != end; ++p)
    StorePixel(p, LoadPixel(p) | 0xFF000000u);
}

void RenderCamera(const Camera& camera, DrawTarget target, bool screen) {
  RenderWorld& world = RenderWorld::Get();
  CameraView view;
  view.camera = &camera;
  view.worldToView = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix();
  view.pixelRect = camera.pixelRect();
  view.nearPlane = camera.nearClipPlane;
  view.farPlane = camera.farClipPlane;
  view.orthographic = camera.orthographic;
  view.cullingMask = camera.cullingMask;
  const Rect& pr = view.pixelRect;
  // Edges are rounded, not sizes, so two cameras that share an edge meet without a gap: at 400.5
  // one ends and the other begins at pixel 401.
  view.viewport.x0 = std::clamp(static_cast<int>(std::lround(pr.x)), 0, target.width);
  view.viewport.y0 = std::clamp(static_cast<int>(std::lround(pr.y)), 0, target.height);
  view.viewport.x1 = std::clamp(static_cast<int>(std::lround(pr.x + pr.width)), 0, target.width);
  view.viewport.y1 = std::clamp(static_cast<int>(std::lround(pr.y + pr.height)), 0, target.height);
  // Comes before the clear, so a camera without visible area touches no pixel.
  if (view.viewport.empty() || target.pixels == nullptr) return;

  if (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox) {
    Color32 background(camera.backgroundColor);
    // On the screen the alpha of backgroundColor is ignored, which also lets sprites blend on the
    // faster path for opaque destinations.
    if (screen) background.a = 255;
    for (int y = view.viewport.y0; y < view.viewport.y1; ++y) {
      Color32* row = target.pixels + static_cast<std::size_t>(y) * target.width;
      std::fill(row + view.viewport.x0, row + view.viewport.x1, background);
    }
  }

  // These two complete the view; ToPixel and SortDistance read them, so they must be set before
  // the distances are taken and the draw sources are called.
  view.worldToClip = view.projection * view.worldToView;
  view.position = camera.transform()->position();
  std::vector<DrawItem> items;
  items.reserve(world.spriteRenderers.items().size());
  for (SpriteRenderer* r : world.spriteRenderers.items()) {
    if (!Drawable(*r, view)) continue;
    const Sprite* sprite = r->sprite.get();
    if (sprite == nullptr) continue;
    const Transform* t = r->transform();
    DrawItem item{r, nullptr, LayerValue(world, r->sortingLayerID), r->sortingOrder, 0.0f, r->GetInstanceID(), {}};
    if (!Place(view, *sprite, r->flipX, r->flipY, t->localToWorldMatrix(), item.placement)) continue;
    // Only a sprite with a placement on this camera counts as visible. One with a tint alpha of 0
    // is still marked, as that is checked when drawing.
    r->MarkVisible();
    item.distance = view.SortDistance(t->position());
    items.push_back(item);
  }
  std::vector<SortedDraw> extras;
  for (CameraDrawSource source : CameraSources()) source(view, extras);
  // The items keep pointers into extras, so extras must not grow from here on.
  for (const SortedDraw& extra : extras)
    items.push_back({nullptr,
                     &extra,
                     LayerValue(world, extra.sortingLayerID),
                     extra.sortingOrder,
                     extra.distance,
                     extra.instanceId,
                     {}});
  // std::sort does not keep the order of equal items, so the instance id settles ties; without it,
  // sprites at the same distance could swap from one frame to the next.
  std::sort(items.begin(), items.end(), [](const DrawItem& x, const DrawItem& y) {
    if (x.layerValue != y.layerValue) return x.layerValue < y.layerValue;
    if (x.order != y.order) return x.order < y.order;
    if (x.distance != y.distance) return x.distance > y.distance;
    return x.instanceId < y.instanceId;
  });

  std::vector<MaskItem> masks;
  // Masks are placed at most once per call, and only when the first sprite that uses them comes
  // up.
  bool masksPlaced = false;
  std::vector<uint8_t> coverage;
  std::vector<std::size_t> coverageKey, key;
  bool coverageReady = false;

  for (const DrawItem& item : items) {
    if (item.extra != nullptr) {
      item.extra->draw(target);
      continue;
    }
    const SpriteRenderer& r = *item.renderer;
    const Color c = r.color;
    uint32_t tint[4] = {Color32::ToByte(c.r), Color32::ToByte(c.g), Color32::ToByte(c.b), Color32::ToByte(c.a)};
    // With a tint alpha of 0 each blend would change nothing.
    if (tint[3] == 0) continue;
    const bool tinted = tint[0] != 255 || tint[1] != 255 || tint[2] != 255 || tint[3] != 255;

    MaskTest test = MaskTest::None;
    if (r.maskInteraction != SpriteMaskInteraction::None) {
      test = r.maskInteraction == SpriteMaskInteraction::VisibleInsideMask ? MaskTest::Inside : MaskTest::Outside;
      if (!masksPlaced) {
        masksPlaced = true;
        for (SpriteMask* m : world.masks.items()) {
          if (!Drawable(*m, view) || m->sprite.get() == nullptr) continue;
          // The cutoff is scaled to byte alphas and the test is strictly greater: 0.5 becomes
          // 127.5, so alpha 128 covers a pixel and 127 does not.
          MaskItem mi{m, {}, m->alphaCutoff * 255.0f};
          if (Place(view, *m->sprite.get(), false, false, m->transform()->localToWorldMatrix(), mi.placement)) {
            m->MarkVisible();
            masks.push_back(mi);
          }
        }
      }
      // The key lists the masks that act on this sprite's place in the order. Neighbours in the
      // order often share it, and then the coverage of the previous masked sprite is used again.
      key.clear();
      for (std::size_t k = 0; k < masks.size(); ++k)
        if (masks[k].mask->AffectsSortingPosition(item.layerValue, item.order)) key.push_back(k);
      // coverageReady is needed for the first masked sprite that no mask acts on: its empty key
      // equals the initial coverageKey, yet coverage has no size at that point.
      if (!coverageReady || key != coverageKey) {
        coverage.assign(static_cast<std::size_t>(target.width) * target.height, 0);
        // Coverage is the union of the masks: each can set a pixel to 1 and none sets it back.
        for (std::size_t k : key) {
          const float cutoff = masks[k].cutoff;
          uint8_t* const covered = coverage.data();
          Raster(masks[k].placement, view, target.width, [covered, cutoff](std::size_t i, uint32_t texel) {
            if (static_cast<float>(texel >> 24) > cutoff) covered[i] = 1;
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

namespace {

inline uint32_t Pack(Color32 c) {
  return uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16 | uint32_t{c.a} << 24;
}

// The texel under (u, v), times `colour`, packed.
inline uint32_t Shade(const TexelSource* texels, float u, float v, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  // Without texels the colour is used as it is. A coverage source, such as a glyph, scales the
  // alpha alone; a colour source multiplies all four channels.
  if (texels == nullptr) return r | g << 8 | b << 16 | a << 24;
  // Clamped to the source's own part of the texture, so rounding at the quad's edge does not pick
  // up a neighbouring image.
  const int tx = std::clamp(static_cast<int>(std::floor(u)), texels->minX, texels->maxX);
  const int ty = std::clamp(static_cast<int>(std::floor(v)), texels->minY, texels->maxY);
  const std::size_t at = static_cast<std::size_t>(ty) * texels->width + tx;
  if (texels->coverage != nullptr) return r | g << 8 | b << 16 | Div255(a * texels->coverage[at]) << 24;
  const Color32 t = texels->colour[at];
  return Div255(t.r * r) | Div255(t.g * g) << 8 | Div255(t.b * b) << 16 | Div255(t.a * a) << 24;
}

// An attribute over a triangle: f(x, y) = f0 + fx * (x - ox) + fy * (y - oy).
struct Gradient {
  // The value at the triangle's origin corner and its change per pixel in x and y. Taking offsets
  // from that corner keeps the numbers small for float.
  float f0 = 0, fx = 0, fy = 0;
  float At(float dx, float dy) const { return f0 + fx * dx + fy * dy; }
};

struct Triangle {
  Vector2 origin;
  Gradient u, v, channel[4];
  bool valid = false;
};

Triangle Setup(const PixelQuad& q, int a, int b, int c) {
  Triangle t;
  t.origin = q.corner[a];
  const float x1 = q.corner[b].x - q.corner[a].x, y1 = q.corner[b].y - q.corner[a].y;
  const float x2 = q.corner[c].x - q.corner[a].x, y2 = q.corner[c].y - q.corner[a].y;
  const float det = x1 * y2 - x2 * y1;
  // Three corners on a line give no unique slope; valid stays false and the caller turns to the
  // other triangle. The negation covers NaN as well.
  if (!(std::fabs(det) > 1e-12f)) return t;
  auto solve = [&](float fa, float fb, float fc) {
    // Solves the two slopes from the differences to corner a by Cramer's rule. For corners (0,0),
    // (10,0), (0,10) with values 0, 5, 0, det is 100, so fx is 50 / 100 = 0.5 and fy is 0.
    const float d1 = fb - fa, d2 = fc - fa;
    return Gradient{fa, (d1 * y2 - d2 * y1) / det, (x1 * d2 - x2 * d1) / det};
  };
  t.u = solve(q.texel[a].x, q.texel[b].x, q.texel[c].x);
  t.v = solve(q.texel[a].y, q.texel[b].y, q.texel[c].y);
  auto channel = [&](int k) {
    auto of = [&](int i) {
      const Color32 c32 = q.colour[i];
      return static_cast<float>(k == 0 ? c32.r : k == 1 ? c32.g : k == 2 ? c32.b : c32.a);
    };
    return solve(of(a), of(b), of(c));
  };
  for (int k = 0; k < 4; ++k) t.channel[k] = channel(k);
  t.valid = true;
  return t;
}

inline uint32_t Channel(const Gradient& g, float dx, float dy) {
  // Adding 0.5 rounds to the nearest value. The clamp is needed because a pixel centre near an
  // edge can fall slightly outside the triangle whose slopes it uses.
  return static_cast<uint32_t>(std::clamp(g.At(dx, dy) + 0.5f, 0.0f, 255.0f));
}

// FillQuad's pixels through `plot`: plot.Row(y) before the pixels of a row, then plot(x, source) for
// each one it blends, or plot.Fill(x0, x1, source) for a span of one colour.
template <class Plot>
void QuadPixels(DrawTarget target, PixelBox clip, const PixelQuad& q, const TexelSource* texels,
                const std::function<bool(float x, float y)>* keep, Plot& plot) {
  // Cuts the clip to the target first, as the plots index pixels without a check of their own.
  clip.x0 = std::max(clip.x0, 0), clip.y0 = std::max(clip.y0, 0);
  clip.x1 = std::min(clip.x1, target.width), clip.y1 = std::min(clip.y1, target.height);
  if (clip.empty() || target.pixels == nullptr) return;
  float minX = q.corner[0].x, maxX = minX, minY = q.corner[0].y, maxY = minY;
  for (const Vector2& p : q.corner) {
    // One infinite or NaN corner drops the whole quad.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  PixelBox box{std::max(clip.x0, PixelCoord(std::floor(minX))), std::max(clip.y0, PixelCoord(std::floor(minY))),
               std::min(clip.x1, PixelCoord(std::ceil(maxX))), std::min(clip.y1, PixelCoord(std::ceil(maxY)))};
  if (box.empty()) return;
  const bool flat = q.colour[0] == q.colour[1] && q.colour[0] == q.colour[2] && q.colour[0] == q.colour[3];
  if (flat && q.colour[0].a == 0) return;

  // An upright rectangle of one colour (most of a canvas): spans solved per row, texels stepped.
  const bool upright = q.corner[0].x == q.corner[1].x && q.corner[2].x == q.corner[3].x &&
                       q.corner[0].y == q.corner[3].y && q.corner[1].y == q.corner[2].y;
  if (flat && upright && keep == nullptr) {
    // A mirrored quad has its corners swapped, so the sides are sorted here; the texel slopes
    // below keep the sign and read the image backwards.
    const float left = std::min(q.corner[0].x, q.corner[3].x), right = std::max(q.corner[0].x, q.corner[3].x);
    const float bottom = std::min(q.corner[0].y, q.corner[1].y), top = std::max(q.corner[0].y, q.corner[1].y);
    // The first pixel whose centre is at or right of the edge. A left edge of 10.5 gives 10 and a
    // right edge of 20.5 ends before 20, so a neighbour that starts at 20.5 begins with pixel 20
    // and none is drawn twice.
    const int x0 = std::max(box.x0, PixelCoord(std::ceil(left - 0.5f))),
              x1 = std::min(box.x1, PixelCoord(std::ceil(right - 0.5f)));
    const int y0 = std::max(box.y0, PixelCoord(std::ceil(bottom - 0.5f))),
              y1 = std::min(box.y1, PixelCoord(std::ceil(top - 0.5f)));
    if (x0 >= x1 || y0 >= y1) return;
    const Color32 c = q.colour[0];
    const uint32_t r = c.r, g = c.g, b = c.b, a = c.a;
    if (texels == nullptr) {
      const uint32_t packed = Pack(c);
      for (int y = y0; y < y1; ++y) {
        plot.Row(y);
        plot.Fill(x0, x1, packed);
      }
      return;
    }
    // Texel coordinates are affine over the rectangle: from the bottom-left corner along its edges.
    const Vector2 corner = q.corner[0];
    const float w = q.corner[3].x - q.corner[0].x, h = q.corner[1].y - q.corner[0].y;
    if (w == 0 || h == 0) return;
    // Texels per pixel along each side: the slopes in x come from corner 0 to 3, those in y from
    // corner 0 to 1.
    const float duX = (q.texel[3].x - q.texel[0].x) / w, dvX = (q.texel[3].y - q.texel[0].y) / w;
    const float duY = (q.texel[1].x - q.texel[0].x) / h, dvY = (q.texel[1].y - q.texel[0].y) / h;
    if (texels->coverage != nullptr && std::fabs(duX - 1.0f) < 0.15f && std::fabs(dvY - 1.0f) < 0.15f &&
        dvX == 0.0f && duY == 0.0f) {
      // A glyph cell drawn at (within a pixel of) its own size: coverage rows map onto pixel rows one
      // to one from the quad's first pixel.
      const int tx0 = static_cast<int>(std::floor(q.texel[0].x + (x0 + 0.5f - corner.x)));
      // Keeps the columns read within minX..maxX, as pixel x reads column tx0 + x - x0. If tx0 is
      // 3 and minX is 5, drawing starts two pixels later.
      const int first = std::max(x0, x0 + (texels->minX - tx0)), end = std::min(x1, x0 + (texels->maxX + 1 - tx0));
      for (int y = y0; y < y1 && first < end; ++y) {
        const int ty = static_cast<int>(std::floor(q.texel[0].y + (y + 0.5f - corner.y)));
        if (ty < texels->minY || ty > texels->maxY) continue;
        // Shifted so that it can be indexed by the pixel's x: coverage[x0] is column tx0 of the
        // texel row.
        const uint8_t* coverage = texels->coverage + static_cast<std::size_t>(ty) * texels->width + (tx0 - x0);
        plot.Row(y);
        int x = first;
        for (; x + 8 <= end; x += 8) {
          uint64_t eight;
          std::memcpy(&eight, coverage + x, sizeof eight);
          if (eight == 0) continue;  // most of a cell is empty
          for (int k = 0; k < 8; ++k)
            if (const uint32_t cover = coverage[x + k]; cover != 0)
              plot(x + k, r | g << 8 | b << 16 | Div255(a * cover) << 24);
        }
        for (; x < end; ++x)
          if (const uint32_t cover = coverage[x]; cover != 0)
            plot(x, r | g << 8 | b << 16 | Div255(a * cover) << 24);
      }
      return;
    }
    for (int y = y0; y < y1; ++y) {
      plot.Row(y);
      const float dy = y + 0.5f - corner.y;
      // Restarted from the corner for each row, so the error of the repeated float additions does
      // not build up beyond one row.
      float u = q.texel[0].x + duY * dy + duX * (x0 + 0.5f - corner.x);
      float v = q.texel[0].y + dvY * dy + dvX * (x0 + 0.5f - corner.x);
      for (int x = x0; x < x1; ++x, u += duX, v += dvX) plot(x, Shade(texels, u, v, r, g, b, a));
    }
    return;
  }

  // Convex quad: inside all four edges, taken counter-clockwise. A pixel centre on an edge belongs to
  // the quad only on its left and top edges, so neighbours that share an edge never both draw it.
  double area = 0;
  for (int i = 0; i < 4; ++i) {
    const Vector2 a = q.corner[i], b = q.corner[(i + 1) % 4];
    // The shoelace sum, twice the signed area: positive when the corners run counter-clockwise.
    // Near 0 the quad has no inside and is dropped.
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  if (!(std::fabs(area) > 1e-9)) return;
  const bool reversed = area < 0;
  struct Edge {
    double a, b, c;
    bool inclusive;
  } edges[4];
  for (int i = 0; i < 4; ++i) {
    Vector2 from = q.corner[i], to = q.corner[(i + 1) % 4];
    // Swapping the ends of each edge makes a clockwise quad look counter-clockwise, so one inside
    // test serves both.
    if (reversed) std::swap(from, to);
    const double dx = static_cast<double>(to.x) - from.x, dy = static_cast<double>(to.y) - from.y;
    // cross(to - from, p - from) > 0 inside
    edges[i] = {-dy, dx, dy * from.x - dx * from.y, dy < 0 || (dy == 0 && dx < 0)};
  }
  // The quad is split along the line from corner 0 to corner 2, with an own set of slopes for each
  // half.
  const Triangle first = Setup(q, 0, 1, 2), second = Setup(q, 2, 3, 0);
  const Vector2 p0 = q.corner[0], p2 = q.corner[2];
  const double diagonalX = static_cast<double>(p2.x) - p0.x, diagonalY = static_cast<double>(p2.y) - p0.y;
  // Tells on which side of the diagonal corner 1 lies. A pixel on the same side takes the first
  // triangle, any other the second.
  const double sideOfFirst = diagonalX * (q.corner[1].y - p0.y) - diagonalY * (q.corner[1].x - p0.x);
  for (int y = box.y0; y < box.y1; ++y) {
    plot.Row(y);
    const double py = y + 0.5;
    for (int x = box.x0; x < box.x1; ++x) {
      const double px = x + 0.5;
      bool inside = true;
      for (const Edge& e : edges) {
        const double value = e.a * px + e.b * py + e.c;
        if (value < 0 || (value == 0 && !e.inclusive)) {
          inside = false;
          break;
        }
      }
      if (!inside) continue;
      // Asked after the edge test, so the callback runs only for pixels the quad covers, and gets
      // their centres.
      if (keep != nullptr && !(*keep)(static_cast<float>(px), static_cast<float>(py))) continue;
      const double side = diagonalX * (py - p0.y) - diagonalY * (px - p0.x);
      const Triangle& t = (side >= 0) == (sideOfFirst >= 0) ? first : second;
      // If two corners coincide, one half has no area; pixels that fall to it borrow the slopes of
      // the other.
      const Triangle& use = t.valid ? t : (first.valid ? first : second);
      if (!use.valid) continue;
      const float dx = static_cast<float>(px) - use.origin.x, dy = static_cast<float>(py) - use.origin.y;
      uint32_t r, g, b, a;
      if (flat) {
        r = q.colour[0].r, g = q.colour[0].g, b = q.colour[0].b, a = q.colour[0].a;
      } else {
        r = Channel(use.channel[0], dx, dy), g = Channel(use.channel[1], dx, dy);
        b = Channel(use.channel[2], dx, dy), a = Channel(use.channel[3], dx, dy);
      }
      plot(x, Shade(texels, use.u.At(dx, dy), use.v.At(dx, dy), r, g, b, a));
    }
  }
}

struct BlendPlot {
  DrawTarget target;
  Color32* row = nullptr;

  void Row(int y) { row = target.pixels + static_cast<std::size_t>(y) * target.width; }
  void operator()(int x, uint32_t source) const { Blend(row + x, source); }
  void Fill(int x0, int x1, uint32_t source) const {
    // An opaque colour replaces what is there, so the destination need not be read.
    if (source >> 24 == 255) {
      for (int x = x0; x < x1; ++x) StorePixel(row + x, source);
    } else {
      for (int x = x0; x < x1; ++x) Blend(row + x, source);
    }
  }
};

// Adds a pixel to kept pixels. Gaps of up to `gap` pixels inside a run are filled with clear sources
// (which blend to nothing) rather than starting a new run. Targets are at most 16384 pixels on a side,
// so an index fits 32 bits.
void KeepPixel(KeptPixels& kept, uint32_t index, uint32_t source, uint32_t gap) {
  if (!kept.runs.empty()) {
    KeptPixels::Run& last = kept.runs.back();
    const uint32_t end = last.start + last.count;
    // Testing index >= end first matters: the values are unsigned, and a step back to an earlier
    // pixel would wrap to a huge gap. With a run at 100 of 5 pixels, index 108 adds 3 clear
    // sources and the pixel, making the count 9.
    if (index >= end && index - end <= gap) {
      kept.sources.insert(kept.sources.end(), index - end, 0u);
      kept.sources.push_back(source);
      last.count += index - end + 1;
      return;
    }
  }
  // The counts of all runs together equal the number of sources; BlendKept walks the two side by
  // side and depends on that.
  kept.runs.push_back({index, 1});
  kept.sources.push_back(source);
}

// Pixels in drawing order: a run per stretch of a quad's row.
struct OrderPlot {
  static constexpr uint32_t kGap = 8;
  KeptPixels& kept;
  int width;
  uint32_t rowStart = 0;

  void Row(int y) { rowStart = static_cast<uint32_t>(y) * static_cast<uint32_t>(width); }
  void operator()(int x, uint32_t source) const {
    // Clear pixels are dropped, so a run begins and ends with a drawn one.
    if (source >> 24 != 0) KeepPixel(kept, rowStart + static_cast<uint32_t>(x), source, kGap);
  }
  void Fill(int x0, int x1, uint32_t source) const {
    for (int x = x0; x < x1; ++x) (*this)(x, source);
  }
};

// Pixels in their place in a box of the target, with each row's reach, noting any pixel drawn twice.
struct PlacePlot {
  // Sources by position in the box, where 0 means not drawn yet. That works because sources with
  // alpha 0 are not stored, so a stored one is never 0.
  uint32_t* placed;
  PixelBox box;
  int* rowFirst;  // per row of the box, the first and last x drawn
  int* rowLast;
  bool& overlap;
  uint32_t* row = nullptr;
  int* first = nullptr;
  int* last = nullptr;

  void Row(int y) {
    // A row outside the box gets no pointer. If a pixel is then drawn on it, the operator below
    // reports it through overlap.
    if (y < box.y0 || y >= box.y1) {
      row = nullptr;
      return;
    }
    const std::size_t at = static_cast<std::size_t>(y - box.y0);
    row = placed + at * static_cast<std::size_t>(box.x1 - box.x0);
    first = rowFirst + at;
    last = rowLast + at;
  }
  void operator()(int x, uint32_t source) const {
    if (source >> 24 == 0) return;
    // overlap stands for everything this form cannot keep: a pixel outside the box as well as one
    // drawn twice, whose result would depend on the drawing order.
    if (row == nullptr || x < box.x0 || x >= box.x1 || row[x - box.x0] != 0) {
      overlap = true;
      return;
    }
    row[x - box.x0] = source;
    *first = std::min(*first, x);
    *last = std::max(*last, x);
  }
  void Fill(int x0, int x1, uint32_t source) const {
    for (int x = x0; x < x1; ++x) (*this)(x, source);
  }
};

// Blends count sources over the pixels from out on.
void BlendSpan(Color32* out, const uint32_t* source, uint32_t count) {
  uint32_t i = 0;
#if defined(__SSE2__)
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    // Skips four sources with alpha 0 before the destination is read, which makes the clear pixels
    // inside runs cheap.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBytes), _mm_setzero_si128())) == 0xFFFF) continue;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(d, alphaBytes), alphaBytes)) != 0xFFFF) {
      for (uint32_t k = i; k < i + 4; ++k) Blend(out + k, source[k]);
      continue;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), OverOpaque(s, d));
  }
#endif
  // The remainder after the groups of four, or all pixels where SSE2 is not available.
  for (; i < count; ++i) Blend(out + i, source[i]);
}

}  // namespace

void FillQuad(DrawTarget target, PixelBox clip, const PixelQuad& quad, const TexelSource* texels,
              const std::function<bool(float x, float y)>* keep) {
  // Blends straight into the target; PixelKeeper sends the same quads through other plots to store
  // them for later.
  BlendPlot plot{target};
  QuadPixels(target, clip, quad, texels, keep, plot);
}

void KeptPixels::Clear() {
  runs.clear();
  sources.clear();
}

std::size_t KeptPixels::bytes() const {
  // Counts the reserved capacity and not the size, so memory that Clear leaves allocated is
  // included.
  return runs.capacity() * sizeof(Run) + sources.capacity() * sizeof(uint32_t);
}

PixelKeeper::PixelKeeper(DrawTarget target, PixelBox box, bool drawingOrder)
    : target_(target), drawingOrder_(drawingOrder) {
  box_.x0 = std::max(box.x0, 0), box_.y0 = std::max(box.y0, 0);
  box_.x1 = std::min(box.x1, target.width), box_.y1 = std::min(box.y1, target.height);
  if (!drawingOrder_ && !box_.empty()) {
    placed_.assign(static_cast<std::size_t>(box_.x1 - box_.x0) * static_cast<std::size_t>(box_.y1 - box_.y0), 0u);
    // The start values make an untouched row recognisable: first is x1 and last is x0 - 1, so
    // first > last until a pixel is drawn.
    rowFirst_.assign(static_cast<std::size_t>(box_.y1 - box_.y0), box_.x1);
    rowLast_.assign(static_cast<std::size_t>(box_.y1 - box_.y0), box_.x0 - 1);
  }
}

void PixelKeeper::Quad(PixelBox clip, const PixelQuad& quad, const TexelSource* texels) {
  // Drawing order keeps each pixel in sequence, so overlaps are allowed; otherwise pixels go to
  // their place in the box and an overlap makes Finish fail.
  if (drawingOrder_) {
    OrderPlot plot{ordered_, target_.width};
    QuadPixels(target_, clip, quad, texels, nullptr, plot);
  } else if (!box_.empty()) {
    PlacePlot plot{placed_.data(), box_, rowFirst_.data(), rowLast_.data(), overlap_};
    QuadPixels(target_, clip, quad, texels, nullptr, plot);
  }
}

bool PixelKeeper::Finish(KeptPixels& out) {
  out.Clear();
  if (drawingOrder_) {
    // Hands over the collected pixels by moving them, so the keeper does not hold them afterwards.
    out = std::move(ordered_);
    return true;
  }
  // out is already empty here, so a caller that gets false has nothing to blend.
  if (overlap_) return false;
  // Quads wholly off the target (a world label beside the camera's view) placed nothing.
  if (box_.empty()) return true;
  // Runs along each row between the first pixel drawn on it and the last, split where eight or more
  // groups of four pixels in a row are clear (sparse rows, as the tops of ascenders): a clear group
  // costs less to pass over than a run to start, but not a long stretch of them.
  constexpr int kSplitGroups = 8;
  const std::size_t width = static_cast<std::size_t>(box_.x1 - box_.x0);
  for (int y = box_.y0; y < box_.y1; ++y) {
    const std::size_t at = static_cast<std::size_t>(y - box_.y0);
    // From here on x counts from the box's left edge.
    const int first = rowFirst_[at] - box_.x0, last = rowLast_[at] - box_.x0;
    if (first > last) continue;
    const uint32_t* row = placed_.data() + at * width;
    // Runs are stored as indexes into the whole target and not the box, hence the row offset plus
    // the box's left edge.
    const uint32_t rowStart = static_cast<uint32_t>(y) * static_cast<uint32_t>(target_.width) +
                              static_cast<uint32_t>(box_.x0);
    auto keep = [&](int from, int to) {  // [from, to], both drawn
      out.runs.push_back({rowStart + static_cast<uint32_t>(from), static_cast<uint32_t>(to - from + 1)});
      out.sources.insert(out.sources.end(), row + from, row + to + 1);
    };
    int runFrom = first, lastDrawn = first, clearGroups = 0;
    // Goes over whole groups of four. Up to three pixels can remain at the end, and the last keep
    // call covers them because it runs to last.
    for (int x = first; x + 4 <= last + 1; x += 4) {
      uint64_t group[2];
      std::memcpy(group, row + x, sizeof group);
      if ((group[0] | group[1]) == 0) {
        ++clearGroups;
        continue;
      }
      // Ends the run at the last drawn pixel and starts the next at the first drawn one of this
      // group. With pixels 0..3 drawn, 4..43 clear and 44 drawn, ten groups are clear, so the runs
      // are 0..3 and one from 44.
      if (clearGroups >= kSplitGroups) {
        keep(runFrom, lastDrawn);
        runFrom = x;
        while (row[runFrom] == 0) ++runFrom;
      }
      clearGroups = 0;
      // The group holds at least one drawn pixel, so the search backwards stops inside it.
      lastDrawn = x + 3;
      while (row[lastDrawn] == 0) --lastDrawn;
    }
    keep(runFrom, last);
  }
  return true;
}

void BlendKept(DrawTarget target, const KeptPixels& kept) {
  if (target.pixels == nullptr) return;
  // Sources lie one after another in the order of the runs. The run starts are linear indexes, so
  // the target must have the width the pixels were kept for.
  const uint32_t* source = kept.sources.data();
  for (const KeptPixels::Run& run : kept.runs) {
    BlendSpan(target.pixels + run.start, source, run.count);
    source += run.count;
  }
}

}  // namespace engine::detail
