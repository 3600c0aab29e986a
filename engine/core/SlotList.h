#pragma once
// A list of live components that register themselves; each keeps its slot so removal is O(1).
// Engine-internal.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::detail {

// Components that register while they live; removal swaps the last one into the gap.
template <class T>
class SlotList {
 public:
  void Add(T* item, int32_t& slot) {
    slot = static_cast<int32_t>(items_.size());
    items_.push_back(item);
    slots_.push_back(&slot);
  }
  void Remove(int32_t& slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= items_.size()) return;
    const std::size_t last = items_.size() - 1;
    items_[slot] = items_[last];
    slots_[slot] = slots_[last];
    *slots_[slot] = slot;
    items_.pop_back();
    slots_.pop_back();
    slot = -1;
  }
  const std::vector<T*>& items() const noexcept { return items_; }

 private:
  std::vector<T*> items_;
  std::vector<int32_t*> slots_;
};

}  // namespace engine::detail
