/*
 * Keeps a content rectangle over a view rectangle while drags, wheel input, scrollbars and code
 * move it. Both rectangles are measured in the view's local space by UpdateBounds, and the other
 * methods work from those cached bounds, so they have to be refreshed after each move. Drag and
 * scroll handlers propose a position, add the correction from CalculateOffset and apply the sum.
 * LateUpdate then settles the frame: it corrects what layout or code has displaced, pushes the
 * result to the scrollbars and raises onValueChanged if anything differs from the last report.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIState.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

// Const because the bounds are a mutable cache, which lets the position getters refresh it.
// Without a view the previous bounds stay; without content the content bounds are reset to their
// default.
void ScrollRect::UpdateBounds() const {
  RectTransform* view = viewRect();
  if (view == nullptr) return;
  const Rect vr = view->rect();
  viewBounds_ = {vr.min(), vr.max()};
  RectTransform* c = content.get();
  if (c == nullptr) {
    contentBounds_ = {};
    return;
  }
  // The content's world corners are brought into view space and boxed, so a scaled or rotated
  // content is measured by its axis-aligned extent as the view sees it.
  std::array<Vector3, 4> corners;
  c->GetWorldCorners(corners);
  Vector2 min(INFINITY, INFINITY), max(-INFINITY, -INFINITY);
  for (const Vector3& w : corners) {
    const Vector3 p = view->InverseTransformPoint(w);
    min = Vector2::Min(min, Vector2(p.x, p.y));
    max = Vector2::Max(max, Vector2(p.x, p.y));
  }
  // Content smaller than the view counts as view-sized, grown about its pivot, so it rests where its
  // pivot puts it (a top-pivoted list stays at the top).
  const Vector2 excess = viewBounds_.size() - (max - min);
  // With a view 100 high, a list 40 high and pivot y of 1, the excess is 60: min drops by 60 and
  // max stays, so the list's top edge is what gets aligned with the view.
  const Vector2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a) {
    if (excess[a] > 0.0f) {
      min[a] -= excess[a] * pivot[a];
      max[a] += excess[a] * (1.0f - pivot[a]);
    }
  }
  contentBounds_ = {min, max};
}

// Returns the extra movement that closes a gap between the view's edge and the content's,
// supposing the content had first moved by delta. With a view from 0 to 100 and the content's left
// edge landing at 10, minOffset is -10 and the content is pulled back left by 10. Locked axes and
// Unrestricted movement yield zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset = Vector2::zero();
  if (movementType == MovementType::Unrestricted) return offset;
  const Vector2 min = contentBounds_.min + delta;
  const Vector2 max = contentBounds_.max + delta;
  if (horizontal) {
    const float minOffset = viewBounds_.min.x - min.x;
    const float maxOffset = viewBounds_.max.x - max.x;
    if (minOffset < -0.001f) {
      offset.x = minOffset;
    } else if (maxOffset > 0.001f) {
      offset.x = maxOffset;
    }
  }
  // The top edge is tested first here, as the left is above. UpdateBounds makes the content at
  // least view-sized, so beyond rounding only one side can show a gap; the 0.001 margin keeps
  // rounding from causing endless tiny corrections.
  if (vertical) {
    const float minOffset = viewBounds_.min.y - min.y;
    const float maxOffset = viewBounds_.max.y - max.y;
    if (maxOffset > 0.001f) {
      offset.y = maxOffset;
    } else if (minOffset < -0.001f) {
      offset.y = minOffset;
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.get();
  if (c == nullptr) return;
  const Vector2 current = c->anchoredPosition();
  // A locked axis keeps its present coordinate whatever the caller computed.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position.x == current.x && position.y == current.y) return;
  c->SetAnchoredPosition(position);
  UpdateBounds();
}

// The hidden length is what the view can travel. For a view from 0 to 100 and content from -50 to
// 250, that is 50 / (300 - 100) = 0.25. Content that fits leaves nothing to divide by, so the
// answer is then just 0 or 1.
float ScrollRect::NormalizedOnAxis(int axis) const {
  UpdateBounds();
  const float contentSize = contentBounds_.size()[axis];
  const float viewSize = viewBounds_.size()[axis];
  if (contentSize <= viewSize + 1e-4f)
    return viewBounds_.min[axis] > contentBounds_.min[axis] + 1e-4f ? 1.0f : 0.0f;
  return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (contentSize - viewSize);
}

Vector2 ScrollRect::normalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

// The inverse of NormalizedOnAxis: it finds where the content's lower edge must lie and shifts the
// content by the difference. With 200 hidden, a view starting at 0 and value 0.25, that edge
// belongs at -50. The value isn't clamped here; on an enabled axis, LateUpdate pulls an overshoot
// back unless movement is Unrestricted.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content.get();
  if (c == nullptr) return;
  // The position is only meaningful over an up-to-date layout.
  detail::RebuildMarkedLayouts();
  UpdateBounds();
  const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  const float contentMin = viewBounds_.min[axis] - value * hidden;
  Vector3 local = c->localPosition();
  const float fresh = local[axis] + contentMin - contentBounds_.min[axis];
  // Shifts of 0.01 or less are dropped, so writing back a position just read doesn't nudge the
  // content.
  if (std::fabs(local[axis] - fresh) > 0.01f) {
    local[axis] = fresh;
    c->SetLocalPosition(local);
    UpdateBounds();
  }
}

// Relies on the bounds LateUpdate has just refreshed. The handle's size is the visible share of
// the content, for example 100 / 300, less any overshoot.
void ScrollRect::UpdateScrollbars() {
  const Vector2 offset = CalculateOffset(Vector2::zero());
  auto update = [&](Scrollbar* bar, int axis) {
    if (bar == nullptr) return;
    const float contentSize = contentBounds_.size()[axis];
    bar->SetSize(contentSize > 0.0f
                     ? Mathf::Clamp01((viewBounds_.size()[axis] - std::fabs(offset[axis])) / contentSize)
                     : 1.0f);
    // Notifying here would run the listener added in SetHorizontalScrollbar or
    // SetVerticalScrollbar and move the content again from its own position.
    bar->SetValueWithoutNotify(NormalizedOnAxis(axis));
  };
  update(horizontalScrollbar_.get(), 0);
  update(verticalScrollbar_.get(), 1);
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
  // The old listener must go before the reference and token are overwritten. This also means that
  // setting the same bar twice leaves it with one listener.
  if (Scrollbar* old = horizontalScrollbar_.get()) old->onValueChanged.RemoveListener(horizontalToken_);
  horizontalScrollbar_ = bar;
  horizontalToken_ = 0;
  if (bar != nullptr)
    horizontalToken_ = bar->onValueChanged.AddListener(this, [this](float v) { SetNormalizedPosition(v, 0); });
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
  if (Scrollbar* old = verticalScrollbar_.get()) old->onValueChanged.RemoveListener(verticalToken_);
  verticalScrollbar_ = bar;
  verticalToken_ = 0;
  if (bar != nullptr)
    verticalToken_ = bar->onValueChanged.AddListener(this, [this](float v) { SetNormalizedPosition(v, 1); });
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (data.button != PointerEventData::InputButton::Left || !IsActive() || !content) return;
  UpdateBounds();
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), data.position, data.pressEventCamera(),
                                                                local))
    return;
  // OnDrag measures from these two start values instead of adding up per-event steps, so the
  // content stays under the pointer and returns with it after being held at an edge.
  pointerStartLocal_ = local;
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || data.button != PointerEventData::InputButton::Left || !IsActive() || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), data.position, data.pressEventCamera(),
                                                                local))
    return;
  UpdateBounds();
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // The bounds describe the content where it is now, so the delta passed is the move from the
  // current position, not from the drag's start.
  position = position + CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  if (data.button == PointerEventData::InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!IsActive() || !content) return;
  UpdateBounds();
  Vector2 delta = data.scrollDelta;
  // Scrolling up shows what is above: the content moves down.
  delta.y *= -1.0f;
  // With one axis enabled, the stronger wheel direction drives it, so a vertical wheel can scroll
  // a horizontal-only list. The comparison uses magnitudes and the sign is kept.
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
  position = position + CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
}

// The order matters: the correction comes before the scrollbars and the comparison, so bars and
// listeners see the corrected position.
void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (c == nullptr) return;
  UpdateBounds();
  const Vector2 offset = CalculateOffset(Vector2::zero());
  if (offset != Vector2::zero()) SetContentAnchoredPosition(c->anchoredPosition() + offset);
  UpdateScrollbars();
  const Vector2 position = c->anchoredPosition();
  if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) || position != prevPosition_) {
    // Stored before the event is raised, so content moved by a listener differs from this record
    // and is reported next frame.
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = position;
    onValueChanged.Invoke(normalizedPosition());
  }
}

// A drag cut off by disabling can't resume; OnDrag ignores events until a new OnBeginDrag.
void ScrollRect::OnDisable() { dragging_ = false; }

}  // namespace engine
