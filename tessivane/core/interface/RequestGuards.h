#pragma once
// Scoped holds a request routine keeps while it waits, released however the routine ends: at its
// end, at an early co_return, or when it is stopped with its host.

namespace tessivane::core {

// The overlay's loading indicator, shown when an overlay lives at construction; hidden at Release or
// at destruction, and only when it was shown.
class LoadingIndicatorHold {
 public:
  explicit LoadingIndicatorHold(bool show = true);
  ~LoadingIndicatorHold() { Release(); }
  LoadingIndicatorHold(const LoadingIndicatorHold&) = delete;
  LoadingIndicatorHold& operator=(const LoadingIndicatorHold&) = delete;
  void Release();
  bool held() const { return held_; }

 private:
  bool held_ = false;
};

// A screen's "request in flight" flag: set while the hold lives, cleared when it goes.
class InFlightFlag {
 public:
  explicit InFlightFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~InFlightFlag() { flag_ = false; }
  InFlightFlag(const InFlightFlag&) = delete;
  InFlightFlag& operator=(const InFlightFlag&) = delete;

 private:
  bool& flag_;
};

}  // namespace tessivane::core
