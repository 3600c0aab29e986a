/*
 * Sizes a RectTransform to its minimum or preferred layout size, one axis per call, with 0 as
 * horizontal. SetDirty asks for the rebuild and Fit sets the size; both do nothing on a plain
 * Transform.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetDirty() {
  if (auto* rt = dynamic_cast<RectTransform*>(transform()); rt != nullptr && isAwake())
    LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::Fit(int axis) {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (rt == nullptr || mode == FitMode::Unconstrained) return;
  // Unconstrained has already returned, so whatever is not MinSize is preferred.
  const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                              : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
