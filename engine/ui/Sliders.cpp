// Slider and Scrollbar.

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

// Sets one axis of a rectangle's anchors.
void SetAnchorsOnAxis(RectTransform* rt, int axis, float min, float max) {
  // Both anchors are read and written back whole, so the other axis keeps what it had.
  Vector2 a = rt->anchorMin(), b = rt->anchorMax();
  a[axis] = min;
  b[axis] = max;
  rt->SetAnchorMin(a);
  rt->SetAnchorMax(b);
}

// The pointer's position along `axis` of `area`, 0 at its start and 1 at its end; false off its plane.
bool PointerFraction(const RectTransform* area, const PointerEventData& data, int axis, float& fraction) {
  Vector2 local;
  // On each failing path fraction is left untouched, so callers must test the result before using
  // it.
  if (area == nullptr || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, data.position, data.pressEventCamera(), local))
    return false;
  const Rect r = area->rect();
  const float size = axis == 0 ? r.width : r.height;
  // A collapsed area has no length to divide by.
  if (size <= 0.0f) return false;
  // The rectangle's own origin is subtracted first, as local coordinates need not start at 0. With
  // x = -100, width 200 and local.x = 50 this gives 150 / 200 = 0.75. A pointer beyond either end
  // is held at 0 or 1.
  fraction = Mathf::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
  return true;
}

}  // namespace

// ---- Slider ----

int Slider::axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}
bool Slider::reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
// Ten arrow presses cross the whole range, or one press moves by 1 with whole numbers.
float Slider::step() const { return wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f; }

float Slider::Clamp(float v) const {
  float c = Mathf::Clamp(v, minValue_, maxValue_);
  if (wholeNumbers_) c = std::round(c);
  return c;
}

void Slider::Set(float v, bool notify) {
  const float fresh = Clamp(v);
  if (fresh == value_) return;
  // The value is stored and drawn before the event, so a listener that reads the slider sees the
  // new state.
  value_ = fresh;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  if (minValue_ == v) return;
  minValue_ = v;
  Set(value_, true);
  // The bound changes the fraction even when the value stays put, and Set does nothing in that
  // case.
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
  // Only the drawing depends on the direction. The value stays as it is and no event is raised.
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

// Goes through SetValue, so it notifies and obeys whole numbers: 0.34 on a range of 0 to 10 gives
// 3.4, which is stored as 3.
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::UpdateVisuals() {
  const int a = axis();
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    if (reversed()) {
      SetAnchorsOnAxis(fill, a, 1.0f - n, 1.0f);
    } else {
      SetAnchorsOnAxis(fill, a, 0.0f, n);
    }
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed() ? 1.0f - n : n;
    // Equal anchors pin the handle to a single point of its parent along this axis, while a fill
    // gets a span.
    SetAnchorsOnAxis(handle, a, at, at);
  }
}

void Slider::UpdateDrag(const PointerEventData& data) {
  // The area the value spans: the handle's or the fill's parent, or the slider itself.
  const RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.get()) area = dynamic_cast<const RectTransform*>(h->parent());
  if (area == nullptr)
    if (RectTransform* f = fillRect.get()) area = dynamic_cast<const RectTransform*>(f->parent());
  if (area == nullptr) area = dynamic_cast<const RectTransform*>(transform());
  float fraction = 0.0f;
  // Without a usable position the value stays as it was.
  if (!PointerFraction(area, data, axis(), fraction)) return;
  // The fraction is measured from the axis start, so reversed directions mirror it, matching
  // UpdateVisuals.
  SetNormalizedValue(reversed() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& data) {
  if (data.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
  Selectable::OnPointerDown(data);
  // Pressing already moves the value, so a click on the track works without any drag.
  UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (data.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
  UpdateDrag(data);
}

void Slider::OnMove(AxisEventData& data) {
  if (!IsActive() || !IsInteractable()) {
    // A slider that cannot be used leaves the value alone and lets the base class handle the move.
    Selectable::OnMove(data);
    return;
  }
  const float sign = reversed() ? -1.0f : 1.0f;
  switch (data.moveDir) {
    case MoveDirection::Left:
      // The value changes only along the slider's own axis and only when no neighbour is found
      // that way. With a neighbour, or across the axis, the break leads to the base class below.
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
  // This null is what OnMove tests to decide that an arrow adjusts the value. In other navigation
  // modes the base class lookup decides, and a neighbour it finds takes precedence over the
  // adjustment.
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

// ---- Scrollbar ----

int Scrollbar::axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}
bool Scrollbar::reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

void Scrollbar::Set(float v, bool notify) {
  float fresh = Mathf::Clamp01(v);
  // N steps give N - 1 equal gaps with both ends included. With 5 steps, 0.6 becomes 2.4, rounds
  // to 2 and is stored as 0.5. A count of 0 or 1 leaves the value continuous, which also keeps the
  // divisor above zero.
  if (numberOfSteps_ > 1) fresh = std::round(fresh * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
  if (fresh == value_) return;
  value_ = fresh;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float v) {
  // The size is a share of the track. Changing it moves the handle's anchors but neither the value
  // nor the listeners.
  size_ = Mathf::Clamp01(v);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int v) {
  numberOfSteps_ = v < 0 ? 0 : v;
  // Snaps the current value to the new steps and notifies if that moved it.
  Set(value_, true);
  UpdateVisuals();
}

void Scrollbar::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.get();
  if (handle == nullptr) return;
  // The handle can travel only the part of the track it does not cover. At value 0.5 and size 0.2
  // it moves 0.4 and spans 0.4 to 0.6, so at value 1 its far edge lands exactly on 1.
  const float movement = value_ * (1.0f - size_);
  if (reversed()) {
    SetAnchorsOnAxis(handle, axis(), 1.0f - movement - size_, 1.0f - movement);
  } else {
    SetAnchorsOnAxis(handle, axis(), movement, movement + size_);
  }
}

void Scrollbar::SetFromPointer(const PointerEventData& data) {
  RectTransform* handle = handleRect.get();
  // Without a handle, or when its parent is not a RectTransform, the scrollbar's own rectangle
  // serves as the track.
  const RectTransform* area = handle ? dynamic_cast<const RectTransform*>(handle->parent()) : nullptr;
  if (area == nullptr) area = dynamic_cast<const RectTransform*>(transform());
  float fraction = 0.0f;
  if (!PointerFraction(area, data, axis(), fraction)) return;
  // The handle's centre follows the pointer; its size is the part of the track it cannot leave.
  const float room = 1.0f - size_;
  // Inverts UpdateVisuals: with size 0.2, a pointer at 0.7 gives (0.7 - 0.1) / 0.8 = 0.75. A
  // handle that fills the track has no room to move, and the test avoids dividing by zero.
  float v = room > 0.0f ? (fraction - size_ * 0.5f) / room : 0.0f;
  // Reversed, that 0.75 becomes 0.25, which UpdateVisuals draws from 0.6 to 0.8, centred on the
  // pointer.
  if (reversed()) v = 1.0f - v;
  // Near the ends v can fall outside 0 to 1, and Set clamps it.
  SetValue(v);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
  if (data.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
  Selectable::OnPointerDown(data);
  SetFromPointer(data);
}

void Scrollbar::OnBeginDrag(PointerEventData& data) {
  if (data.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
  SetFromPointer(data);
}

void Scrollbar::OnDrag(PointerEventData& data) {
  if (data.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
  SetFromPointer(data);
}

}  // namespace engine
