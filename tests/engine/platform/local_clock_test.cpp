// The local wall clock: the device's local time, and a fixed time for tests.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "engine/platform/LocalClock.h"

using engine::LocalClock;
using engine::LocalDateTime;

namespace {

TEST(LocalClock, FollowsTheDevicesLocalTimeUntilFixed) {
  LocalClock::SetFixed(std::nullopt);
  const auto localNow = [] {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
  };
  const std::tm before = localNow();
  const LocalDateTime read = LocalClock::Now();
  const std::tm after = localNow();
  // The date may move between the reads only at midnight.
  EXPECT_TRUE(read.day == before.tm_mday || read.day == after.tm_mday);
  EXPECT_TRUE(read.month == before.tm_mon + 1 || read.month == after.tm_mon + 1);
  EXPECT_TRUE(read.year == before.tm_year + 1900 || read.year == after.tm_year + 1900);
  EXPECT_LE(read.hour, 23);

  LocalClock::SetFixed(LocalDateTime{2026, 2, 28, 23, 59, 30});
  EXPECT_EQ(LocalClock::Now().day, 28);
  EXPECT_EQ(LocalClock::Now().month, 2);
  LocalClock::SetFixed(std::nullopt);
  // The device's clock again.
  const LocalDateTime again = LocalClock::Now();
  EXPECT_TRUE(again.month == before.tm_mon + 1 || again.month == localNow().tm_mon + 1);
}

}  // namespace
