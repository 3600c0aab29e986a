/*
 * Turns anchors, pivot, size delta and anchored position into a cached local rectangle and a local
 * position. The setters store their values and go through Changed to Refresh, which computes from
 * the parent's cached rectangle, moves the transform, then passes the change on to labels, child
 * rectangles and UI behaviours. Moves made through the Transform interface come back through
 * OnLocalChanged, where the applying_ flag tells them from the moves made here.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyStamp.h"
#include "engine/text/RichText.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

namespace {
// Each axis has its own weight, and weights are not clamped: a pivot outside 0 to 1 reaches past
// the anchors.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
bool SameRect(const Rect& a, const Rect& b) { return a == b; }
}  // namespace

Rect RectTransform::parentRect() const {
  if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return Rect();
}

// The point at the pivot's fraction between the anchors, in the parent's local space. With a
// parent rectangle from x -100, 200 wide, anchors 0.25 and 0.75 and pivot 0.5, t is 0.5 and the
// reference x is 0.
Vector2 RectTransform::AnchorReference() const {
  const Rect pr = parentRect();
  const Vector2 t = Lerp2(anchorMin_, anchorMax_, pivot_);
  return {pr.x + pr.width * t.x, pr.y + pr.height * t.y};
}

void RectTransform::Refresh(bool force) {
  if (gameObject() == nullptr) return;
  const Rect pr = parentRect();
  // A parent 200 wide with anchors 0 and 1 and a size delta of -20 gives a width of 180; with
  // pivot 0.5 the rectangle starts at x -90.
  const Vector2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                     pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  const Rect fresh(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
  // A new pivot alone shifts the rectangle without resizing it: labels and children must follow,
  // but no dimension change is announced.
  const bool sizeChanged = fresh.width != rect_.width || fresh.height != rect_.height;
  const bool rectChanged = !SameRect(fresh, rect_);
  rect_ = fresh;
  // A rectangle can change about a pivot that stays put: no move says so.
  if (rectChanged) detail::TransformChanged(this);

  const Vector2 reference = AnchorReference();
  const Vector3 current = localPosition();
  const Vector3 wanted(reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, current.z);
  if (wanted.x != current.x || wanted.y != current.y) {
    // Without the flag OnLocalChanged would rewrite the anchored position from this very move.
    applying_ = true;
    SetLocalPosition(wanted);
    applying_ = false;
  }

  if (rectChanged || force) {
    // Labels on this object lay their text out in this rectangle.
    for (const auto& c : gameObject()->components())
      if (detail::IsA<RichText>(c.get())) dynamic_cast<RichText*>(c.get())->SetRect(rect_.size(), pivot_);
    // Children hang off this rectangle; copy the list, their notifications may re-parent.
    const std::vector<Transform*> children = this->children();
    // Force is not handed down: a child goes on to its own children only when its own rectangle
    // changed.
    for (Transform* child : children)
      if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Refresh();
  }
  if (sizeChanged) {
    // The handlers run last, over a copied list, so one that adds or removes components does not
    // disturb the loop.
    std::vector<Ref<Component>> own;
    for (const auto& c : gameObject()->components()) own.emplace_back(c.get());
    for (const Ref<Component>& c : own)
      if (c && c->isAwake() && detail::IsA<UIBehaviour>(c.get()))
        dynamic_cast<UIBehaviour*>(c.get())->OnRectTransformDimensionsChange();
  }
}

void RectTransform::Changed() { Refresh(); }

void RectTransform::SetAnchorMin(Vector2 value) {
  anchorMin_ = value;
  Changed();
}
void RectTransform::SetAnchorMax(Vector2 value) {
  anchorMax_ = value;
  Changed();
}
void RectTransform::SetPivot(Vector2 value) {
  pivot_ = value;
  Changed();
}
void RectTransform::SetSizeDelta(Vector2 value) {
  sizeDelta_ = value;
  Changed();
}
void RectTransform::SetAnchoredPosition(Vector2 value) {
  anchoredPosition_ = value;
  Changed();
}

Vector3 RectTransform::anchoredPosition3D() const {
  return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
  anchoredPosition_ = Vector2(value.x, value.y);
  const Vector3 local = localPosition();
  if (local.z != value.z) {
    // The flag keeps the old x and y from overwriting the anchored position just stored; Changed
    // moves x and y afterwards.
    applying_ = true;
    SetLocalPosition(Vector3(local.x, local.y, value.z));
    applying_ = false;
  }
  Changed();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }

// Moves the lower-left corner and leaves the upper-right one. At size delta 100, pivot 0.5 and
// position 0, going from -50 to -40 gives size delta 90 and position 5, so offsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 value) {
  const Vector2 offset = value - offsetMin();
  sizeDelta_ = sizeDelta_ - offset;
  anchoredPosition_ = anchoredPosition_ + Vector2::Scale(offset, Vector2::one() - pivot_);
  Changed();
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 offset = value - offsetMax();
  sizeDelta_ = sizeDelta_ + offset;
  anchoredPosition_ = anchoredPosition_ + Vector2::Scale(offset, pivot_);
  Changed();
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
  const Rect r = rect_;
  corners[0] = Vector3(r.xMin(), r.yMin(), 0);
  corners[1] = Vector3(r.xMin(), r.yMax(), 0);
  corners[2] = Vector3(r.xMax(), r.yMax(), 0);
  corners[3] = Vector3(r.xMax(), r.yMin(), 0);
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
  GetLocalCorners(corners);
  const Matrix4x4 m = localToWorldMatrix();
  for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const Rect pr = parentRect();
  const float parentSize = i == 0 ? pr.width : pr.height;
  // The anchors already supply part of the size: for 150 in a parent 200 wide with anchors 0 and
  // 0.5, the delta is 50.
  sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float anchor = end ? 1.0f : 0.0f;
  // With both anchors on the edge the size delta is the whole size. For the right edge, inset 10,
  // size 100 and pivot 0.5, the position is -10 - 50 = -60, which puts the right side at -10.
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  Changed();
}

void RectTransform::OnLocalChanged() {
  if (applying_) return;
  // Moved through the Transform interface: the anchored position follows the new local position.
  const Vector2 reference = AnchorReference();
  const Vector3 local = localPosition();
  anchoredPosition_ = Vector2(local.x - reference.x, local.y - reference.y);
}

void RectTransform::OnTransformParentChanged() {
  // parent() already gives the new parent here, so the old one must be read before lastParent_ is
  // overwritten.
  Transform* old = lastParent_;
  lastParent_ = parent();
  Refresh(true);
  detail::LayoutChildrenChanged(old);
  detail::LayoutChildrenChanged(parent());
}

void RectTransform::OnTransformReplaced() {
  lastParent_ = parent();
  anchoredPosition_ = Vector2::zero();
  Refresh(true);
  detail::LayoutChildrenChanged(parent());
}

void RectTransform::OnDestroy() { detail::LayoutChildrenChanged(parent()); }

}  // namespace engine
