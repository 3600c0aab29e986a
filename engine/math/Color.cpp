/*
 * Converts between RGB and hue, saturation and value by splitting the hue circle into six sectors,
 * with the largest channel choosing the sector on the way back.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

Color Color::HSVToRGB(float h, float s, float v) {
  if (s <= 0.0f) return {v, v, v, 1.0f};
  if (!std::isfinite(h)) h = 0.0f;
  const float sector = (h - std::floor(h)) * 6.0f;  // hue wraps: 1.0 is red again
  // A tiny negative hue can round up to sector 6.0; the modulo brings it back to 0.
  const int index = static_cast<int>(sector) % 6;
  const float f = sector - std::floor(sector);
  const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
  switch (index) {
    case 0:
      return {v, t, p, 1.0f};
    case 1:
      return {q, v, p, 1.0f};
    case 2:
      return {p, v, t, 1.0f};
    case 3:
      return {p, q, v, 1.0f};
    case 4:
      return {t, p, v, 1.0f};
    default:
      return {v, p, q, 1.0f};
  }
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
  const float max = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
  const float min = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
  const float delta = max - min;
  v = max;
  s = max > 0.0f ? delta / max : 0.0f;
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector;
  if (max == rgb.r)
    sector = (rgb.g - rgb.b) / delta;
  else if (max == rgb.g)
    sector = 2.0f + (rgb.b - rgb.r) / delta;
  else
    sector = 4.0f + (rgb.r - rgb.g) / delta;
  h = sector / 6.0f;
  // Reds with more blue than green come out negative: (1, 0, 0.5) gives -0.083, wrapped to 0.917.
  if (h < 0.0f) h += 1.0f;
}

}  // namespace engine
