#pragma once
// Time: the frame clock as scripts see it. The player writes it at the start of every frame.

namespace engine {

class Player;
struct TimeAccess;

namespace detail {
struct TimeState {
  double deltaTime = 0, unscaledDeltaTime = 0, time = 0, unscaledTime = 0, realtime = 0;
  double timeScale = 1, maximumDeltaTime = 1.0 / 3.0, levelLoadTime = 0;
  int frameCount = 0;
};
}  // namespace detail

class Time {
 public:
  static float deltaTime() noexcept { return static_cast<float>(state_.deltaTime); }
  static float unscaledDeltaTime() noexcept { return static_cast<float>(state_.unscaledDeltaTime); }
  static float time() noexcept { return static_cast<float>(state_.time); }
  static float unscaledTime() noexcept { return static_cast<float>(state_.unscaledTime); }
  static float realtimeSinceStartup() noexcept { return static_cast<float>(state_.realtime); }
  static float timeSinceLevelLoad() noexcept { return static_cast<float>(state_.time - state_.levelLoadTime); }
  static int frameCount() noexcept { return state_.frameCount; }
  static float timeScale() noexcept { return static_cast<float>(state_.timeScale); }
  // Negative values are refused (the scale stays as it was).
  static void SetTimeScale(float scale) noexcept {
    if (scale >= 0) state_.timeScale = scale;
  }
  // The longest frame step scripts see, so a stall does not make everything jump.
  static float maximumDeltaTime() noexcept { return static_cast<float>(state_.maximumDeltaTime); }

  // Full-precision values for the engine's own timers.
  static double timeAsDouble() noexcept { return state_.time; }
  static double realtimeAsDouble() noexcept { return state_.realtime; }

 private:
  friend class Player;
  friend struct TimeAccess;
  using State = detail::TimeState;
  static inline State state_{};
};

// Engine-internal writes.
struct TimeAccess {
  static void MarkLevelLoaded() noexcept { Time::state_.levelLoadTime = Time::state_.time; }
};

}  // namespace engine
