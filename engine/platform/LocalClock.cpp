/*
 * Gives the time held in a process-wide slot, else the system clock's time split into local
 * calendar fields.
 */
#include "engine/platform/LocalClock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
std::optional<LocalDateTime>& Fixed() {
  static std::optional<LocalDateTime> fixed;
  return fixed;
}
}  // namespace

LocalDateTime LocalClock::Now() {
  if (Fixed()) return *Fixed();
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 124 and 0 give January 2024.
  return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour,        local.tm_min,     local.tm_sec};
}

void LocalClock::SetFixed(std::optional<LocalDateTime> now) { Fixed() = now; }

}  // namespace engine
