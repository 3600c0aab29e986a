/*
 * Splits a strike's damage into whole-number shares when armed, then hands them out one call at a
 * time.
 */
#include "tessivane/battle/HitSplitter.h"

#include <algorithm>

namespace tessivane::battle {

void HitSplitter::Arm(std::string_view targetKey, int total, int hits, bool critical, bool missed, int shownHp) {
  targetKey_ = std::string(targetKey);
  missed_ = missed;
  total_ = total;
  critical_ = critical;
  // At least 1, so the divisions below never divide by zero.
  count_ = std::max(1, hits);
  done_ = 0;
  share_ = total / count_;
  remainder_ = total % count_;
  shownHp_ = shownHp;
}

void HitSplitter::Reset() {
  count_ = 0;
  missed_ = false;
}

std::optional<int> HitSplitter::Next() {
  if (!Pending()) return std::nullopt;
  ++done_;
  // A total of 10 over 3 hits gives 3, 3 and 4.
  return done_ == count_ ? share_ + remainder_ : share_;
}

int HitSplitter::Lower(int amount) {
  shownHp_ = std::max(0, shownHp_ - amount);
  return shownHp_;
}

}  // namespace tessivane::battle
