/*
 * Turns one shared generator state into integers, floats, points and colours. The draws all get
 * their bits from NextUInt, which advances the state, so one extra draw shifts every later result.
 * InitState and SetState replace the state, and state() hands out a copy to restore later. No lock
 * guards it, so use from several threads needs outside synchronisation.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace engine {

namespace {

// Advances x through the reference, so successive calls yield different words.
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Random::State Seeded(int seed) {
  // Going through uint32_t avoids sign extension: seed -1 becomes 0xFFFFFFFF, not 64 set bits.
  uint64_t x = static_cast<uint32_t>(seed);
  const uint64_t a = SplitMix64(x), b = SplitMix64(x);
  Random::State state;
  state.s[0] = static_cast<uint32_t>(a);
  state.s[1] = static_cast<uint32_t>(a >> 32);
  state.s[2] = static_cast<uint32_t>(b);
  state.s[3] = static_cast<uint32_t>(b >> 32);
  return state;
}

// The one stream of the engine (a singleton, like the engine's other services).
Random::State& Current() {
  // Seeded on first use, so even a draw during static initialisation finds a ready state.
  static Random::State state = Seeded(0);
  return state;
}

// k must be 1 to 31; 0 would shift by 32, which is undefined.
constexpr uint32_t RotateLeft(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

}  // namespace

void Random::InitState(int seed) { Current() = Seeded(seed); }

Random::State Random::state() { return Current(); }

void Random::SetState(const State& state) {
  // xoshiro's all-zero state is a fixed point that would only ever yield zeros.
  if (state == State{}) {
    Current() = Seeded(0);
    return;
  }
  Current() = state;
}

uint32_t Random::NextUInt() {
  uint32_t* s = Current().s;
  const uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
  // Taken before s[1] changes below; the XOR steps feed each other, so their order fixes the
  // sequence.
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = RotateLeft(s[3], 11);
  return result;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened because the full int range spans 4294967295, which overflows int but fits uint32_t.
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  // Lemire's multiply-and-reject: unbiased with one draw almost always.
  uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
  auto low = static_cast<uint32_t>(product);
  if (low < span) {
    // This is 2^32 mod span, computed only when a rejection is possible. For span 6 it is 4: the
    // draw 0x80000000 gives high word 3 and low word 0, so it is redrawn.
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<uint64_t>(NextUInt()) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

float Random::value() {
  // 24 bits fill a float's mantissa exactly, and dividing by 2^24 - 1 makes both ends reachable.
  return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float min, float max) {
  const float result = min + (max - min) * value();
  // Rounding in the line above may land a hair outside the bounds.
  return Mathf::Clamp(result, Mathf::Min(min, max), Mathf::Max(min, max));
}

Vector2 Random::insideUnitCircle() {
  const float angle = value() * 2.0f * Mathf::PI;
  // Area grows with the radius squared, so the root keeps points even: 0.25 gives radius 0.5,
  // which encloses a quarter of the disc.
  const float radius = std::sqrt(value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::onUnitSphere() {
  // Equal slices of z cover equal areas of a sphere, so a uniform z does not crowd the poles.
  const float z = value() * 2.0f - 1.0f;
  const float angle = value() * 2.0f * Mathf::PI;
  const float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() {
  const Vector3 direction = onUnitSphere();
  // Volume grows with the cube of the radius: 0.125 gives 0.5.
  return direction * std::cbrt(value());
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
  // Takes four draws even when a range is a single value; separate statements fix their order.
  const float h = Mathf::Lerp(hueMin, hueMax, value());
  const float s = Mathf::Lerp(saturationMin, saturationMax, value());
  const float v = Mathf::Lerp(valueMin, valueMax, value());
  Color color = Color::HSVToRGB(h, s, v);
  color.a = Mathf::Lerp(alphaMin, alphaMax, value());
  return color;
}

}  // namespace engine
