// Auto-layout: layout elements and utility, the row and column groups, the content size fitter and
// the rebuild queue.

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/text/RichText.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIState.h"

namespace engine {

namespace {

// Behaviours count only while enabled on an active object; other components always.
bool Counts(const Component* c) {
  if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
  return c->gameObject()->activeInHierarchy();
}

template <class I>
std::vector<I*> Live(const GameObject* go) {
  std::vector<I*> out;
  for (const auto& c : go->components())
    if (auto* i = dynamic_cast<I*>(c.get()); i != nullptr && Counts(c.get())) out.push_back(i);
  return out;
}

using Property = float (ILayoutElement::*)() const;

// A rich-text label states its text's size at priority 0, as the engine's own texts do.
float LabelProperty(RichText* label, Property property) {
  if (property == &ILayoutElement::preferredWidth) return label->preferredWidth();
  if (property == &ILayoutElement::preferredHeight) return label->preferredHeight();
  if (property == &ILayoutElement::minWidth || property == &ILayoutElement::minHeight) return 0.0f;
  // Negative means the label has no say in this property; LayoutProperty() skips such values.
  return -1.0f;
}

// The highest priority wins, and among equals the larger value. A negative value is skipped
// whatever its priority: 80 at priority 0 and -1 at priority 1 give 80, while adding 50 at
// priority 1 gives 50. The fallback is used when no component states a value.
float LayoutProperty(const RectTransform* rect, Property property, float fallback) {
  if (rect == nullptr) return 0.0f;
  float value = fallback;
  int best = INT_MIN;
  auto consider = [&](int priority, float v) {
    if (priority < best || v < 0.0f) return;
    if (priority > best) {
      value = v;
      best = priority;
    } else if (v > value) {
      value = v;
    }
  };
  for (RichText* label : Live<RichText>(rect->gameObject())) consider(0, LabelProperty(label, property));
  for (ILayoutElement* e : Live<ILayoutElement>(rect->gameObject())) consider(e->layoutPriority(), (e->*property)());
  return value;
}

// A null or plain transform gives false, which is what ends the climb in MarkLayoutForRebuild() at
// the top of the hierarchy. True also proves that t is a RectTransform, and callers cast on the
// strength of that.
bool HasLayoutGroup(const Transform* t) {
  auto* rt = dynamic_cast<const RectTransform*>(t);
  return rt != nullptr && !Live<ILayoutGroup>(rt->gameObject()).empty();
}

bool HasController(const RectTransform* rt) { return !Live<ILayoutController>(rt->gameObject()).empty(); }

// Children come before their parent, because a group adds up sizes its children must already have
// worked out.
void Calculate(RectTransform* rect, void (ILayoutElement::*step)()) {
  if (rect == nullptr || !rect->gameObject()->activeInHierarchy()) return;
  const auto elements = Live<ILayoutElement>(rect->gameObject());
  // A subtree without layout input here is some other root's business.
  if (elements.empty() && Live<ILayoutGroup>(rect->gameObject()).empty()) return;
  // Copied, since a step may add or remove children while they are being walked.
  const std::vector<Transform*> children = rect->children();
  for (Transform* child : children) Calculate(dynamic_cast<RectTransform*>(child), step);
  for (ILayoutElement* e : elements) (e->*step)();
}

void Control(RectTransform* rect, void (ILayoutController::*step)()) {
  if (rect == nullptr || !rect->gameObject()->activeInHierarchy()) return;
  const auto controllers = Live<ILayoutController>(rect->gameObject());
  // The descent stops at the first rectangle without a controller; controllers further down are
  // not reached from this root.
  if (controllers.empty()) return;
  // Parents before children: a rectangle sizes itself first, then its group places the children.
  for (ILayoutController* c : controllers)
    if (dynamic_cast<ILayoutSelfController*>(c) != nullptr) (c->*step)();
  for (ILayoutController* c : controllers)
    if (dynamic_cast<ILayoutSelfController*>(c) == nullptr) (c->*step)();
  const std::vector<Transform*> children = rect->children();
  for (Transform* child : children) Control(dynamic_cast<RectTransform*>(child), step);
}

// The horizontal axis is finished, sizes included, before vertical input is calculated, because a
// height can depend on the width just set, as with wrapped text. Swapping these steps would lay
// out heights from old widths.
void Rebuild(RectTransform* root) {
  Calculate(root, &ILayoutElement::CalculateLayoutInputHorizontal);
  Control(root, &ILayoutController::SetLayoutHorizontal);
  Calculate(root, &ILayoutElement::CalculateLayoutInputVertical);
  Control(root, &ILayoutController::SetLayoutVertical);
}

// Counts t itself, so a top-level transform has depth 1 and null has 0.
int Depth(const Transform* t) {
  int d = 0;
  for (; t != nullptr; t = t->parent()) ++d;
  return d;
}

}  // namespace

// ---- LayoutElement and LayoutUtility ----

void LayoutElement::SetDirty() {
  if (auto* rt = dynamic_cast<RectTransform*>(transform()); rt != nullptr && isAwake())
    LayoutRebuilder::MarkLayoutForRebuild(rt);
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return LayoutProperty(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0.0f);
}

// Never below the minimum: a minimum of 50 with a preferred size of 30 gives 50. CalcAlongAxis()
// and SetChildrenAlongAxis() interpolate between the two and rely on this order.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  const float min = GetMinSize(rect, axis);
  return Mathf::Max(min, LayoutProperty(rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0.0f));
}

// An element that states nothing gets 0 and takes no share of spare space.
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return LayoutProperty(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0.0f);
}

// ---- LayoutGroup ----

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::SetDirty() {
  if (RectTransform* rt = rectTransform(); rt != nullptr && isAwake()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// A group without a parent is a root too, since HasLayoutGroup() accepts null.
bool LayoutGroup::isRootLayoutGroup() const { return !HasLayoutGroup(transform()->parent()); }

void LayoutGroup::OnRectTransformDimensionsChange() {
  // A nested group is sized by its parent group, which already lays it out.
  if (isRootLayoutGroup()) SetDirty();
}

// Builds the child list that the other layout steps reuse, so it has to run first in a rebuild.
// Inactive children, and those that ask to be ignored, take no space and are not moved.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  for (Transform* child : transform()->children()) {
    auto* rt = dynamic_cast<RectTransform*>(child);
    if (rt == nullptr || !rt->gameObject()->activeInHierarchy()) continue;
    bool ignored = false;
    // One component asking to be ignored is enough, whatever the others say.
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
  const int a = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Content of 100 in a width of 200 with padding 10 on each side needs 120; the surplus of 80,
// centred, puts the start at 10 + 40 = 50. If the content is too large the surplus is negative,
// and content not aligned to the start sticks out before it.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const Rect r = rectTransform()->rect();
  const float available = axis == 0 ? r.width : r.height;
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Places the child without resizing it, for groups that do not control its size on this axis.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) const {
  SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis], scaleFactor);
}

// Changes one axis only; anchors, size and position on the other axis keep their values, so the
// horizontal and vertical passes do not undo each other.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor) const {
  if (child == nullptr) return;
  // Anchored at the top left, so positions grow right and down from the group's corner.
  child->SetAnchorMin(Vector2(axis == 0 ? 0.0f : child->anchorMin().x, axis == 1 ? 1.0f : child->anchorMin().y));
  child->SetAnchorMax(Vector2(axis == 0 ? 0.0f : child->anchorMax().x, axis == 1 ? 1.0f : child->anchorMax().y));
  Vector2 sizeDelta = child->sizeDelta();
  sizeDelta[axis] = size;
  child->SetSizeDelta(sizeDelta);
  Vector2 position = child->anchoredPosition();
  const float p = child->pivot()[axis];
  // The anchored position is that of the pivot, so the pivot's share of the size is added. With
  // pos 10, size 40 and pivot 0.5, x is 30 and y is -30: y grows upwards while pos counts down,
  // and the pivot is measured from the bottom, hence 1 - p.
  position[axis] = axis == 0 ? pos + size * p * scaleFactor : -pos - size * (1.0f - p) * scaleFactor;
  child->SetAnchoredPosition(position);
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
  // An uncontrolled child has one fixed size, so it is neither squeezed nor stretched.
  if (!controlSize) {
    min = child->sizeDelta()[axis];
    preferred = min;
    flexible = 0.0f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // This applies to uncontrolled children too: their share of the space grows while their own size
  // stays, and they are aligned inside it.
  if (forceExpand) flexible = Mathf::Max(flexible, 1.0f);
}

// Works out what the group itself asks for on one axis and stores it for SetChildrenAlongAxis()
// and for the parent's layout. The totals include padding.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;

  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
  // True when this axis runs across the row or column: the width of a vertical group or the height
  // of a horizontal one. Sizes there take the largest child; along the stack they add up.
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const auto& children = rectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (useScale) {
      const float s = child->localScale()[axis];
      min *= s;
      preferred *= s;
      flexible *= s;
    }
    if (alongOtherAxis) {
      totalMin = Mathf::Max(min + combinedPadding, totalMin);
      totalPreferred = Mathf::Max(preferred + combinedPadding, totalPreferred);
      totalFlexible = Mathf::Max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop adds a gap after every child, so the last one is taken off. Three children of 20 with
  // spacing 5 and padding 10 in total give 10 + 75 - 5 = 80. An empty group has no gap to remove.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = Mathf::Max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Uses the totals stored by CalcAlongAxis() for the same axis, so that has to run first in the
// same rebuild.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const Rect r = rectTransform()->rect();
  const float size = axis == 0 ? r.width : r.height;
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignmentOnAxis = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical ^ (axis == 1);

  // Reversed on a copy, because the stored list is used again for the other axis.
  std::vector<RectTransform*> children = rectChildren();
  if (reverseArrangement) std::reverse(children.begin(), children.end());

  if (alongOtherAxis) {
    const float innerSize = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      const float scaleFactor = useScale ? child->localScale()[axis] : 1.0f;
      // With 100 inside the padding, a child of minimum 20 and preferred 60 gets 60, or 100 once
      // it is flexible. If the inner size is below the minimum the child keeps the minimum and
      // overflows.
      const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
      const float start = GetStartOffset(axis, required * scaleFactor);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required, scaleFactor);
      } else {
        // The child keeps its own size, so any difference from its cell is divided by the
        // alignment.
        const float offsetInCell = (required - child->sizeDelta()[axis]) * alignmentOnAxis;
        SetChildAlongAxis(child, axis, start + offsetInCell, scaleFactor);
      }
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float itemFlexibleMultiplier = 0.0f;
  // Spare space goes to one use only: with no flexible child it shifts the whole stack by the
  // alignment, otherwise the flexible children share it. A surplus of 100 over flexible sizes 1
  // and 3 gives 25 per unit, so 25 and 75.
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0.0f) {
    if (GetTotalFlexibleSize(axis) == 0.0f) {
      // GetStartOffset() adds the padding itself, so it is taken out of the total here to avoid
      // counting it twice.
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
    } else if (GetTotalFlexibleSize(axis) > 0.0f) {
      itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
  }
  float minMaxLerp = 0.0f;
  // Below the preferred total, all children shrink by the same fraction of their range. A size of
  // 150 between totals of 100 and 200 gives 0.5, so a child of 40 to 80 gets 60. Equal totals
  // would divide by zero; the fraction then stays 0, which gives each child its minimum.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));

  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    const float scaleFactor = useScale ? child->localScale()[axis] : 1.0f;
    float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
    childSize += flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize, scaleFactor);
    } else {
      const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
      SetChildAlongAxis(child, axis, pos + offsetInCell, scaleFactor);
    }
    // Advances by the scaled size, as the child appears, not by the size written to it.
    pos += childSize * scaleFactor + spacing;
  }
}

// The base call fills the child list that CalcAlongAxis() reads, so it comes first. The three
// steps below reuse the list.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

// As in the horizontal group, the list has to be collected before it is measured.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- ContentSizeFitter ----

void ContentSizeFitter::SetDirty() {
  if (auto* rt = dynamic_cast<RectTransform*>(transform()); rt != nullptr && isAwake())
    LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// Reads the sizes stated on this same object, a group's totals among them, so input for this axis
// must be calculated before the fit.
void ContentSizeFitter::Fit(int axis) {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (rt == nullptr || mode == FitMode::Unconstrained) return;
  const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

// ---- LayoutRebuilder ----

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
  if (!IsAlive(layoutRoot)) return;
  detail::UIState& ui = detail::UI();
  ui.rebuildingRoots.emplace_back(layoutRoot);
  const bool outer = !ui.rebuildingLayout;
  ui.rebuildingLayout = true;
  Rebuild(layoutRoot);
  if (outer) {
    ui.rebuildingLayout = false;
    ui.rebuildingRoots.clear();
  } else {
    ui.rebuildingRoots.pop_back();
  }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!IsAlive(rect) || rect->gameObject() == nullptr) return;
  detail::UIState* ui = detail::UIOrNull();
  if (ui == nullptr) return;
  // Climbs while the direct parent has a live group and settles on the outermost of that unbroken
  // chain, since a size change inside can alter every group above it.
  RectTransform* root = rect;
  while (HasLayoutGroup(root->parent())) root = static_cast<RectTransform*>(root->parent());
  // With no group above and no controller on the rectangle itself there is nothing to lay out.
  if (root == rect && !HasController(root)) return;
  // Setting sizes during a rebuild can mark the same root again; without this check each rebuild
  // could queue the next one.
  for (const Ref<RectTransform>& busy : ui->rebuildingRoots)
    if (busy.get() == root) return;
  // However many changes mark a root, it is queued once.
  detail::AddUnique(ui->layoutQueue, root);
}

namespace detail {

// Marks only when the parent itself has a live group, as other parents do not arrange their
// children.
void LayoutChildrenChanged(Transform* parent) {
  if (!IsAlive(parent) || parent->gameObject() == nullptr) return;
  if (HasLayoutGroup(parent)) LayoutRebuilder::MarkLayoutForRebuild(static_cast<RectTransform*>(parent));
}

void RebuildMarkedLayouts() {
  UIState& ui = UI();
  // During a rebuild the queue is left as it is for a later call.
  if (ui.rebuildingLayout || ui.layoutQueue.empty()) return;
  std::vector<Ref<RectTransform>> queue;
  // The queue is emptied before any work, so roots marked by the rebuilds below are collected
  // separately and wait for the next call.
  queue.swap(ui.layoutQueue);
  // Outer roots first: an inner root may be moved or resized by an outer one.
  std::stable_sort(queue.begin(), queue.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
    return Depth(a.get()) < Depth(b.get());
  });
  // Each root is checked just before its turn, because a rebuild before it may have destroyed or
  // deactivated it.
  for (const Ref<RectTransform>& root : queue)
    if (root && root->gameObject()->activeInHierarchy()) LayoutRebuilder::ForceRebuildLayoutImmediate(root.get());
}

}  // namespace detail

}  // namespace engine
