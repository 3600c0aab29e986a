#pragma once
// A counter that moves on whenever a transform gains, loses or reorders children, a transform is
// replaced, or an object gains or loses a component, so caches of hierarchy walks (the UI raycast)
// know when to walk again. Engine-internal.

#include <cstdint>

namespace engine::detail {

inline std::uint64_t& HierarchyStampValue() noexcept {
  static std::uint64_t stamp = 1;
  return stamp;
}
inline std::uint64_t HierarchyStamp() noexcept { return HierarchyStampValue(); }
inline void HierarchyChanged() noexcept { ++HierarchyStampValue(); }

}  // namespace engine::detail
