/*
 * Evaluates a colour ramp from two independent key lists, one for colour and one for alpha. The
 * setters drop NaN times and sort, which the binary search in Sample needs. Evaluate runs Sample
 * once per list with the same time and mode, then joins the results.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
  // A NaN time would break the ordering that lookups rely on.
  keys.erase(std::remove_if(keys.begin(), keys.end(), [](const Key& k) { return std::isnan(k.time); }), keys.end());
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Blends the values of sorted keys at `time`; `get` reads a key's value.
template <typename Key, typename Value, typename Get, typename Mix>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value fallback, Get get, Mix mix) {
  if (keys.empty()) return fallback;
  // NaN would slip past every comparison below; treat it as the start.
  if (std::isnan(time)) time = keys.front().time;
  const auto after = std::lower_bound(keys.begin(), keys.end(), time,
                                      [](const Key& key, float t) { return key.time < t; });
  if (after == keys.end()) return get(keys.back());
  // The begin test also guards the step back to the previous key. On an exact hit among equal
  // times the first key wins, while a time just after blends from the last, which makes a hard
  // edge.
  if (mode == GradientMode::Fixed || after == keys.begin() || after->time == time) return get(*after);
  const Key& before = *(after - 1);
  const float span = after->time - before.time;
  // Keys at 0.2 and 0.6 sampled at 0.3 give t = 0.25.
  const float t = span > 0.0f ? (time - before.time) / span : 1.0f;
  return mix(get(before), get(*after), t);
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white(), 0.0f}, {Color::white(), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  SetColorKeys(std::move(colorKeys));
  SetAlphaKeys(std::move(alphaKeys));
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
  SortByTime(keys);
  colorKeys_ = std::move(keys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
  SortByTime(keys);
  alphaKeys_ = std::move(keys);
}

Color Gradient::Evaluate(float time) const {
  Color color = Sample(
      colorKeys_, time, mode, Color::white(), [](const GradientColorKey& k) { return k.color; },
      [](Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); });
  // Replaces the alpha blended from the colour keys, so a colour key's own alpha has no effect on
  // the result.
  color.a = Sample(
      alphaKeys_, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
      [](float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); });
  return color;
}

}  // namespace engine
