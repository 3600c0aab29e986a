#pragma once
// Geometry that sliders and scrollbars share along their axis.

#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::detail {

// Sets one axis of a rectangle's anchors.
inline void SetAnchorsOnAxis(RectTransform* rt, int axis, float min, float max) {
  Vector2 a = rt->anchorMin(), b = rt->anchorMax();
  a[axis] = min;
  b[axis] = max;
  rt->SetAnchorMin(a);
  rt->SetAnchorMax(b);
}

// The pointer's position along `axis` of `area`, 0 at its start and 1 at its end; false off its plane.
inline bool PointerFraction(const RectTransform* area, const PointerEventData& data, int axis, float& fraction) {
  Vector2 local;
  if (area == nullptr || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, data.position,
                                                                                   data.pressEventCamera(), local))
    return false;
  const Rect r = area->rect();
  const float size = axis == 0 ? r.width : r.height;
  if (size <= 0.0f) return false;
  fraction = Mathf::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
  return true;
}

}  // namespace engine::detail
