#pragma once
// The two clocks behind the frame loop: a deterministic clock that every test uses (fixed frame time,
// virtual real time), and the real clock for running, which paces frames to the target frame rate.

#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock started.
  virtual double Now() = 0;
  // Ends a frame: waits as long as the frame rate asks and returns the next frame's step in seconds.
  virtual double NextFrame(int targetFrameRate) = 0;
};

class DeterministicClock final : public Clock {
 public:
  explicit DeterministicClock(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}
  double Now() override { return now_; }
  double NextFrame(int) override {
    now_ += frameSeconds_;
    return frameSeconds_;
  }
  // Moves virtual real time on without a frame (a stall, a device sleeping).
  void Advance(double seconds) { now_ += seconds; }
  void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }
  double frameSeconds() const { return frameSeconds_; }

 private:
  double frameSeconds_;
  double now_ = 0;
};

class RealClock final : public Clock {
 public:
  RealClock();
  double Now() override;
  double NextFrame(int targetFrameRate) override;

 private:
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastFrame_;
};

}  // namespace engine
