/*
 * Collects the children a group lays out, keeps the totals per axis that a parent reads as the
 * group's own sizes, and writes positions and sizes into the children's rectangles. The horizontal
 * calculate pass refills the child list, so it has to run before any pass that reads the list.
 * Changes reach LayoutRebuilder through SetDirty.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/detail/LiveComponents.h"

namespace engine {

using detail::HasLayoutGroup;
using detail::Live;

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::SetDirty() {
  if (RectTransform* rt = rectTransform(); rt != nullptr && isAwake()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

bool LayoutGroup::isRootLayoutGroup() const { return !HasLayoutGroup(transform()->parent()); }

void LayoutGroup::OnRectTransformDimensionsChange() {
  // A nested group is sized by its parent group, which already lays it out.
  if (isRootLayoutGroup()) SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  for (Transform* child : transform()->children()) {
    auto* rt = dynamic_cast<RectTransform*>(child);
    if (rt == nullptr || !rt->gameObject()->activeInHierarchy()) continue;
    bool ignored = false;
    // One ignorer that answers true is enough to leave the child out, whatever the others say.
    for (ILayoutIgnorer* ig : Live<ILayoutIgnorer>(rt->gameObject())) ignored = ignored || ig->ignoreLayout();
    if (!ignored) rectChildren_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  // The remainder is the column and the quotient the row: 5 gives 2 * 0.5 = 1 on axis 0 and 1 *
  // 0.5 = 0.5 on axis 1.
  const int a = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding +
                         static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const Rect r = rectTransform()->rect();
  const float available = axis == 0 ? r.width : r.height;
  const float surplus = available - required;
  // With 200 available, padding of 10 on both sides, content of 100 and alignment 0.5, the surplus
  // is 80 and the start 10 + 40 = 50. Content that is too large makes the surplus negative, which
  // moves the start back.
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) const {
  SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis], scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                                    float scaleFactor) const {
  if (child == nullptr) return;
  // Anchored at the top left, so positions grow right and down from the group's corner.
  child->SetAnchorMin(Vector2(axis == 0 ? 0.0f : child->anchorMin().x, axis == 1 ? 1.0f : child->anchorMin().y));
  child->SetAnchorMax(Vector2(axis == 0 ? 0.0f : child->anchorMax().x, axis == 1 ? 1.0f : child->anchorMax().y));
  // Both anchors of this axis now coincide, so sizeDelta is the size itself rather than a
  // difference from the parent's.
  Vector2 sizeDelta = child->sizeDelta();
  sizeDelta[axis] = size;
  child->SetSizeDelta(sizeDelta);
  Vector2 position = child->anchoredPosition();
  const float p = child->pivot()[axis];
  // Anchored y grows upward, hence the signs: pos 10, size 40, pivot 0.5 and scale 1 give 30 on
  // axis 0 and -30 on axis 1.
  position[axis] = axis == 0 ? pos + size * p * scaleFactor : -pos - size * (1.0f - p) * scaleFactor;
  child->SetAnchoredPosition(position);
}

}  // namespace engine
