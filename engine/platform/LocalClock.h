#pragma once
// The device's local date and time (the wall clock in the device's time zone), for screens that show
// today's date. Tests fix it, so that nothing depends on the day a test runs.

#include <optional>

namespace engine {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // day of the month, 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class LocalClock {
 public:
  // The fixed time when one is set, else the device's local time now.
  static LocalDateTime Now();
  // Fixes what Now returns; none returns to the device's clock.
  static void SetFixed(std::optional<LocalDateTime> now);
};

}  // namespace engine
