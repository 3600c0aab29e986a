#pragma once
// WallClock: the calendar time (UTC) for scripts that show a date or a time of day. On the real clock
// it is the system's time; on the deterministic clock it is a start moment plus the clock's virtual
// real time, so a test places a run at any moment and moves it on frame by frame.

#include <chrono>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;

  // The moment a new deterministic player's clock starts at: 2026-01-01 00:00:00 UTC.
  static TimePoint DefaultDeterministicStart();

  // The current UTC time (the system's without a player or on the real clock).
  static TimePoint UtcNow();
  // Sets the live deterministic player's calendar time to `now`, from where it moves on with the clock.
  // Each new player starts at the default again. No effect on the real clock.
  static void SetDeterministicNow(TimePoint now);
};

}  // namespace engine
