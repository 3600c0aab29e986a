#pragma once
// LayoutRebuilder: runs the auto-layout of a subtree. A rebuild computes sizes bottom-up (children
// before parents) and sets them top-down, horizontally first, then vertically.
//
// MarkLayoutForRebuild queues the outermost layout group above a rectangle; the queue is rebuilt once
// a frame after LateUpdate (and by Canvas::ForceUpdateCanvases). Marks made while a root is being
// rebuilt for that same root are dropped, so a group that resizes itself does not rebuild forever.
// Changing the sibling order alone marks nothing: mark the parent after reordering.

namespace engine {

class RectTransform;
class Transform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
  static void MarkLayoutForRebuild(RectTransform* rect);
};

namespace detail {
// A child came or went under `parent`.
void LayoutChildrenChanged(Transform* parent);
void RebuildMarkedLayouts();
}  // namespace detail

}  // namespace engine
