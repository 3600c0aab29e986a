#pragma once
// HitSplitter: one strike's damage dealt over its hits. Every hit deals the even share, the last one
// also the remainder; the shown hit points fall with each hit that deals damage.

#include <optional>
#include <string>
#include <string_view>

namespace tessivane::battle {

class HitSplitter {
 public:
  // Arms `total` in `hits` hits (at least one) on the unit `targetKey`, which shows `shownHp` now.
  void Arm(std::string_view targetKey, int total, int hits, bool critical, bool missed, int shownHp);
  // Disarms: no hit is pending until the next strike is armed.
  void Reset();
  // The damage of the next hit, none once every armed hit was dealt.
  std::optional<int> Next();
  // Lowers the shown hit points by a dealt hit, never below zero; the new value.
  int Lower(int amount);

  bool Pending() const { return count_ >= 1 && done_ < count_; }
  bool AllApplied() const { return done_ >= count_; }
  int Count() const { return count_; }
  int Done() const { return done_; }
  int Total() const { return total_; }
  bool Critical() const { return critical_; }
  bool Missed() const { return missed_; }
  int ShownHp() const { return shownHp_; }
  const std::string& TargetKey() const { return targetKey_; }

 private:
  int count_ = 0;
  int done_ = 0;
  int total_ = 0;
  int share_ = 0;
  int remainder_ = 0;
  bool critical_ = false;
  bool missed_ = false;
  int shownHp_ = 0;
  std::string targetKey_;
};

}  // namespace tessivane::battle
