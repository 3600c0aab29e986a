#include "engine/runtime/Clock.h"

#include <thread>

namespace engine {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()), lastFrame_(start_) {}

double RealClock::Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

double RealClock::NextFrame(int targetFrameRate) {
  using namespace std::chrono;
  // Headless there is no display refresh to wait for: "as fast as possible" would spin a core, so an
  // unset rate paces like a 60 Hz display.
  const int rate = targetFrameRate > 0 ? targetFrameRate : 60;
  const auto budget = duration_cast<steady_clock::duration>(duration<double>(1.0 / rate));
  std::this_thread::sleep_until(lastFrame_ + budget);
  const auto now = steady_clock::now();
  const double step = duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  return step;
}

}  // namespace engine
