/*
 * Answers what size a rectangle asks for by polling its rich-text labels and layout elements
 * through one member-function pointer per property. The public functions choose the pointer by
 * axis, 0 for width and 1 for height.
 */
#include <climits>

#include "engine/math/Mathf.h"
#include "engine/text/RichText.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/detail/LiveComponents.h"

namespace engine {

namespace {

using detail::Live;

using Property = float (ILayoutElement::*)() const;

// A rich-text label states its text's size at priority 0, as the engine's own texts do.
float LabelProperty(RichText* label, Property property) {
  if (property == &ILayoutElement::preferredWidth) return label->preferredWidth();
  if (property == &ILayoutElement::preferredHeight) return label->preferredHeight();
  if (property == &ILayoutElement::minWidth || property == &ILayoutElement::minHeight) return 0.0f;
  // Negative counts as not set, so a label has no say in flexible sizes, whereas its minimum of 0
  // does take part.
  return -1.0f;
}

float LayoutProperty(const RectTransform* rect, Property property, float fallback) {
  if (rect == nullptr) return 0.0f;
  float value = fallback;
  int best = INT_MIN;
  auto consider = [&](int priority, float v) {
    // A label at priority 0 stating 80 loses to an element at priority 1 stating 50, but keeps 80
    // if that element states -1. At equal priority the larger value wins.
    if (priority < best || v < 0.0f) return;
    if (priority > best) {
      value = v;
      best = priority;
    } else if (v > value) {
      value = v;
    }
  };
  for (RichText* label : Live<RichText>(rect->gameObject())) consider(0, LabelProperty(label, property));
  for (ILayoutElement* e : Live<ILayoutElement>(rect->gameObject()))
    consider(e->layoutPriority(), (e->*property)());
  return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return LayoutProperty(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  // The preferred size is never below the minimum: 100 and 60 give 100.
  const float min = GetMinSize(rect, axis);
  return Mathf::Max(min,
                    LayoutProperty(rect,
                                   axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight,
                                   0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return LayoutProperty(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0.0f);
}

}  // namespace engine
