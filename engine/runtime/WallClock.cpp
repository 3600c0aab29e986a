#include "engine/runtime/WallClock.h"

#include <cmath>

#include "engine/runtime/Player.h"

namespace engine {

namespace {

using namespace std::chrono;

WallClock::TimePoint& DeterministicStart() {
  static WallClock::TimePoint start = WallClock::DefaultDeterministicStart();
  return start;
}

// Every new player starts from the default, so one test's moment never leaks into the next.
void ResetWithEachPlayer() {
  static const bool registered = [] {
    Player::AddInitHook(
        [](Player&, const PlayerOptions&) { DeterministicStart() = WallClock::DefaultDeterministicStart(); });
    return true;
  }();
  (void)registered;
}

}  // namespace

WallClock::TimePoint WallClock::DefaultDeterministicStart() {
  return time_point_cast<milliseconds>(sys_days(year(2026) / January / 1));
}

namespace {

// The deterministic clock's elapsed time, or none on the real clock.
DeterministicClock* LiveDeterministicClock() {
  Player* player = Player::Current();
  return player != nullptr ? player->deterministicClock() : nullptr;
}

milliseconds Elapsed(DeterministicClock& clock) {
  return milliseconds(static_cast<long long>(std::llround(clock.Now() * 1000.0)));
}

}  // namespace

WallClock::TimePoint WallClock::UtcNow() {
  ResetWithEachPlayer();
  DeterministicClock* clock = LiveDeterministicClock();
  if (clock == nullptr) return time_point_cast<milliseconds>(system_clock::now());
  return DeterministicStart() + Elapsed(*clock);
}

void WallClock::SetDeterministicNow(TimePoint now) {
  ResetWithEachPlayer();
  DeterministicClock* clock = LiveDeterministicClock();
  if (clock == nullptr) return;
  DeterministicStart() = now - Elapsed(*clock);
}

}  // namespace engine
