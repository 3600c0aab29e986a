/*
 * Keeps a number inside a range and ties it to the fill and handle anchors on one side and to
 * pointer and arrow input on the other. Input that changes the value ends in SetValue or
 * SetNormalizedValue, and both go through Set, which clamps, stores, redraws and then raises the
 * event. UpdateVisuals turns the value into a 0 to 1 fraction along one axis, and UpdateDrag runs
 * that mapping backwards. The direction is split into axis() and reversed(), so the drawing and
 * drag code needs no case for each of the four directions.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/detail/SliderAxis.h"

namespace engine {

using detail::PointerFraction;
using detail::SetAnchorsOnAxis;

int Slider::axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}
bool Slider::reversed() const {
  return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}
float Slider::step() const { return wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f; }

float Slider::Clamp(float v) const {
  float c = Mathf::Clamp(v, minValue_, maxValue_);
  if (wholeNumbers_) c = std::round(c);
  return c;
}

void Slider::Set(float v, bool notify) {
  const float fresh = Clamp(v);
  // An unchanged value stops here without a redraw or an event, so a listener that writes the same
  // value back does not loop.
  if (fresh == value_) return;
  value_ = fresh;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  if (minValue_ == v) return;
  minValue_ = v;
  Set(value_, true);
  // Set redraws only when the value itself moves. With value 5 in 0 to 10, a new minimum of 2
  // keeps the 5 but shifts its fraction from 0.5 to 0.375, so the redraw is needed here as well.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (maxValue_ == v) return;
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  if (wholeNumbers_ == v) return;
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Bounds that nearly coincide give no usable fraction, so the slider then reads as 0.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::UpdateVisuals() {
  const int a = axis();
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    // A reversed fill grows from the far end: at n = 0.25 it spans 0.75 to 1 instead of 0 to 0.25.
    if (reversed()) {
      SetAnchorsOnAxis(fill, a, 1.0f - n, 1.0f);
    } else {
      SetAnchorsOnAxis(fill, a, 0.0f, n);
    }
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed() ? 1.0f - n : n;
    SetAnchorsOnAxis(handle, a, at, at);
  }
}

void Slider::UpdateDrag(const PointerEventData& data) {
  // The area the value spans: the handle's or the fill's parent, or the slider itself.
  const RectTransform* area = nullptr;
  // The handle's parent wins even when a fill is set. A missing parent, or one that is not a
  // RectTransform, leaves area null and the next candidate is tried.
  if (RectTransform* h = handleRect.get()) area = dynamic_cast<const RectTransform*>(h->parent());
  if (area == nullptr)
    if (RectTransform* f = fillRect.get()) area = dynamic_cast<const RectTransform*>(f->parent());
  if (area == nullptr) area = dynamic_cast<const RectTransform*>(transform());
  float fraction = 0.0f;
  if (!PointerFraction(area, data, axis(), fraction)) return;
  SetNormalizedValue(reversed() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& data) {
  if (data.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
  Selectable::OnPointerDown(data);
  UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (data.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
  UpdateDrag(data);
}

void Slider::OnMove(AxisEventData& data) {
  if (!IsActive() || !IsInteractable()) {
    Selectable::OnMove(data);
    return;
  }
  // The sign makes the handle move the way the arrow points: in RightToLeft, Left adds a step
  // instead of subtracting one.
  const float sign = reversed() ? -1.0f : 1.0f;
  switch (data.moveDir) {
    case MoveDirection::Left:
      if (axis() == 0 && FindSelectableOnLeft() == nullptr) return SetValue(value_ - sign * step());
      break;
    case MoveDirection::Right:
      if (axis() == 0 && FindSelectableOnRight() == nullptr) return SetValue(value_ + sign * step());
      break;
    case MoveDirection::Up:
      if (axis() == 1 && FindSelectableOnUp() == nullptr) return SetValue(value_ + sign * step());
      break;
    case MoveDirection::Down:
      if (axis() == 1 && FindSelectableOnDown() == nullptr) return SetValue(value_ - sign * step());
      break;
    case MoveDirection::None:
      return;
  }
  Selectable::OnMove(data);
}

// Along its own axis the arrows change the value instead of leaving the slider.
Selectable* Slider::FindSelectableOnLeft() const {
  if (navigation.mode == Navigation::Mode::Automatic && axis() == 0) return nullptr;
  return Selectable::FindSelectableOnLeft();
}
Selectable* Slider::FindSelectableOnRight() const {
  if (navigation.mode == Navigation::Mode::Automatic && axis() == 0) return nullptr;
  return Selectable::FindSelectableOnRight();
}
Selectable* Slider::FindSelectableOnUp() const {
  if (navigation.mode == Navigation::Mode::Automatic && axis() == 1) return nullptr;
  return Selectable::FindSelectableOnUp();
}
Selectable* Slider::FindSelectableOnDown() const {
  if (navigation.mode == Navigation::Mode::Automatic && axis() == 1) return nullptr;
  return Selectable::FindSelectableOnDown();
}

}  // namespace engine
