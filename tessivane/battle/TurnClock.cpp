/*
 * Keeps two separate times: the reply's limit, used to size a turn, and the deadline of the
 * running countdown.
 */
#include "tessivane/battle/TurnClock.h"

#include <algorithm>
#include <cmath>

#include "tessivane/battle/TurnConstants.h"

namespace tessivane::battle {

void TurnClock::MarkReply(float now, float limit) {
  replyTime_ = now;
  replyLimit_ = limit;
}

float TurnClock::TurnSeconds(float now, float seconds) const {
  // A reply at 100 with limit 30 leaves 18 seconds at 112, and the 1 second minimum at 135. A
  // reply time of 0 means no reply.
  if (replyTime_ > 0.0f) return std::max(kMinimumTurnSeconds, replyLimit_ - (now - replyTime_));
  return seconds > 0.0f ? seconds : kDefaultTurnSeconds;
}

float TurnClock::StartCountdown(double now, float seconds) {
  countdownSeconds_ = seconds > 0.0f ? seconds : kDefaultTurnSeconds;
  deadline_ = now + countdownSeconds_;
  return countdownSeconds_;
}

int TurnClock::WholeSecondsLeft(double remaining) {
  constexpr double kRounding = 1e-6;
  return static_cast<int>(std::ceil(remaining - kRounding));
}

float TurnClock::Remaining(double now) const {
  return static_cast<float>(std::max<double>(kMinimumTurnSeconds, deadline_ - now));
}

}  // namespace tessivane::battle
