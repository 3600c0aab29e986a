/*
 * Checks that the wall clock follows simulated time while a player exists and the system clock
 * when none does. The fixture supplies the player whose frames move the clock, and a test may set
 * the clock to a chosen instant and run on from there. That instant belongs to one player and is
 * gone with the next.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/runtime/Player.h"
#include "engine/runtime/WallClock.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using namespace std::chrono;
using testing_support::PlayerTest;

namespace {

class WallClockTest : public PlayerTest {};

TEST_F(WallClockTest, DeterministicTimeMovesOnWithTheClock) {
  EXPECT_EQ(WallClock::UtcNow(), WallClock::DefaultDeterministicStart());
  player->RunSeconds(3.0);
  const WallClock::TimePoint start = time_point_cast<milliseconds>(sys_days(year(2026) / March / 31) + 23h + 30min);
  WallClock::SetDeterministicNow(start);
  EXPECT_EQ(WallClock::UtcNow(), start);
  player->RunSeconds(2.0);
  const auto elapsed = WallClock::UtcNow() - start;
  // The run advances in whole frames and may end a little past two seconds, hence the 100 ms of
  // room.
  EXPECT_GE(elapsed, 2000ms);
  EXPECT_LT(elapsed, 2100ms);
}

TEST_F(WallClockTest, EachNewPlayerStartsAtTheDefaultAgain) {
  WallClock::SetDeterministicNow(WallClock::DefaultDeterministicStart() + hours(100));
  // The old player is destroyed before the new one is built, so the two do not overlap.
  player.reset();
  player = std::make_unique<Player>();
  EXPECT_EQ(WallClock::UtcNow(), WallClock::DefaultDeterministicStart());
}

TEST(WallClockRealTest, WithoutAPlayerItIsTheSystemTime) {
  // Cut to whole milliseconds, or a clock of that precision could read as earlier than this
  // sample.
  const auto before = time_point_cast<milliseconds>(system_clock::now());
  const WallClock::TimePoint now = WallClock::UtcNow();
  EXPECT_GE(now, before);
  EXPECT_LE(now - before, 60s);
}

}  // namespace
