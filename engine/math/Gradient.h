#pragma once
// A colour ramp over 0..1: colour keys give r, g, b and alpha keys give a, each blended on its own.
// Keys are kept sorted by time (stable, so equal times keep the order given; NaN times are dropped). A fresh
// gradient is white and opaque throughout; with no keys of a kind that part stays white or opaque.

#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
  Color color;
  float time = 0.0f;

  constexpr GradientColorKey() = default;
  constexpr GradientColorKey(Color color_, float time_) : color(color_), time(time_) {}
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;

  constexpr GradientAlphaKey() = default;
  constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
};

enum class GradientMode {
  Blend,  // linear between neighbouring keys, held at the ends
  Fixed,  // the value of the first key at or after t, the last key beyond it
};

class Gradient {
 public:
  Gradient();

  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  void SetColorKeys(std::vector<GradientColorKey> keys);
  void SetAlphaKeys(std::vector<GradientAlphaKey> keys);

  GradientMode mode = GradientMode::Blend;

  Color Evaluate(float time) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
