#pragma once
// A counter that moves on whenever a transform gains, loses or reorders children, a transform is
// replaced, or an object gains or loses a component, so caches of hierarchy walks (the UI raycast)
// know when to walk again. Engine-internal.
//
// The scene stamp moves with it and also whenever a transform moves, a rectangle changes, an object
// is shown or hidden, or a behaviour is switched on or off: an input module that sees it and the
// pointer both unchanged knows the pointer is over what it was over last frame.

#include <cstdint>

namespace engine::detail {

inline std::uint64_t& HierarchyStampValue() noexcept {
  static std::uint64_t stamp = 1;
  return stamp;
}
inline std::uint64_t& SceneStampValue() noexcept {
  static std::uint64_t stamp = 1;
  return stamp;
}
inline std::uint64_t HierarchyStamp() noexcept { return HierarchyStampValue(); }
inline std::uint64_t SceneStamp() noexcept { return SceneStampValue(); }
inline void SceneChanged() noexcept { ++SceneStampValue(); }
inline void HierarchyChanged() noexcept {
  ++HierarchyStampValue();
  SceneChanged();
}

}  // namespace engine::detail
