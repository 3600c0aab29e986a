#pragma once
// A counter that moves on whenever a transform gains, loses or reorders children, a transform is
// replaced, or an object gains or loses a component, so caches of hierarchy walks (the UI raycast)
// know when to walk again. Engine-internal.
//
// Changes that can move what a pointer is over (a transform moved, a rectangle changed, an object
// shown or hidden, a behaviour switched) are dated by the change epoch, which moves on each time an
// observer (an input module about to raycast) takes a mark. Each transform keeps the epoch of its own
// last change and of the last change anywhere under it (Transform.h), so an observer can tell which
// canvases changed since its mark; `SceneChangedSince` tells whether anything did.

#include <cstdint>

namespace engine::detail {

inline std::uint64_t& HierarchyStampValue() noexcept {
  static std::uint64_t stamp = 1;
  return stamp;
}
inline std::uint64_t& ChangeEpochValue() noexcept {
  static std::uint64_t epoch = 1;
  return epoch;
}
inline std::uint64_t& LastChangeValue() noexcept {
  static std::uint64_t at = 1;
  return at;
}
inline std::uint64_t HierarchyStamp() noexcept { return HierarchyStampValue(); }
// The observer's mark: every change made after it is dated later than the value returned.
inline std::uint64_t ObserveChanges() noexcept { return ChangeEpochValue()++; }
inline bool SceneChangedSince(std::uint64_t mark) noexcept { return LastChangeValue() > mark; }
// A change that no one transform carries.
inline void SceneChanged() noexcept { LastChangeValue() = ChangeEpochValue(); }
inline void HierarchyChanged() noexcept {
  ++HierarchyStampValue();
  SceneChanged();
}

}  // namespace engine::detail
