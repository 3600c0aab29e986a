#pragma once
// TurnClock: the time of the player's turn on the real-time clock. A turn reply starts the server's
// limit; the player's turn gets what is left of it when it begins, and the countdown keeps its
// deadline so a refused action can give back the rest.

namespace tessivane::battle {

class TurnClock {
 public:
  // A turn reply arrived at `now` allowing `limit` seconds for the player's turn.
  void MarkReply(float now, float limit);
  // The reply's time no longer counts (the player's action was played).
  void ForgetReply() { replyTime_ = 0.0f; }
  // The seconds of a player's turn beginning at `now`: what is left of a reply's limit (at least the
  // shortest turn), else `seconds`, else the default turn.
  float TurnSeconds(float now, float seconds) const;
  // Starts a countdown of `seconds` (the default turn when not positive) at `now`; the seconds.
  float StartCountdown(double now, float seconds);
  // What is left of the countdown at `now`, at least the shortest turn.
  float Remaining(double now) const;
  // The seconds the last countdown started from, 0 before any.
  float CountdownSeconds() const { return countdownSeconds_; }
  double Deadline() const { return deadline_; }
  // The whole seconds a countdown shows with `remaining` left: rounded up, but a start of 12 s read
  // back as 12.000000001 (the deadline's rounding) still shows 12.
  static int WholeSecondsLeft(double remaining);
  float ReplyTime() const { return replyTime_; }
  float ReplyLimit() const { return replyLimit_; }

 private:
  float replyTime_ = 0.0f;
  float replyLimit_ = 0.0f;
  float countdownSeconds_ = 0.0f;
  double deadline_ = 0.0;
};

}  // namespace tessivane::battle
