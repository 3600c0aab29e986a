#pragma once
// The engine's random source: one shared xoshiro128** stream, seeded through splitmix64, so the same
// seed always gives the same sequence. Until InitState is called the stream starts as InitState(0);
// the player seeds it at start-up, tests seed it themselves.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
 public:
  // The full generator state, to save and restore a stream.
  struct State {
    uint32_t s[4] = {};
    friend bool operator==(const State&, const State&) = default;
  };

  static void InitState(int seed);
  static State state();
  static void SetState(const State& state);

  // min <= result < maxExclusive, without modulo bias; min when maxExclusive <= min.
  static int Range(int min, int maxExclusive);
  // min <= result <= max (both included); either order of the bounds works.
  static float Range(float min, float max);
  // 0 <= result <= 1, both included.
  static float value();
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  // A colour with hue, saturation, value and alpha drawn uniformly from the given ranges (all 0..1).
  static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                        float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                        float alphaMin = 1.0f, float alphaMax = 1.0f);

  // The next raw 32 bits of the stream.
  static uint32_t NextUInt();
};

}  // namespace engine
