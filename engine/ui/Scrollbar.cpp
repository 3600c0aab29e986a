/*
 * Turns pointer positions and values set by code into a clamped, optionally stepped value, and
 * draws it by placing the handle's anchors along the track. Value changes go through Set, which
 * redraws and notifies only on a real change. SetFromPointer and UpdateVisuals are inverse
 * mappings, so a change to one needs the matching change in the other.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/detail/SliderAxis.h"

namespace engine {

using detail::PointerFraction;
using detail::SetAnchorsOnAxis;

int Scrollbar::axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}
bool Scrollbar::reversed() const {
  return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Scrollbar::Set(float v, bool notify) {
  float fresh = Mathf::Clamp01(v);
  // N steps give N - 1 intervals: with 5 steps, 0.3 becomes round(1.2) / 4 = 0.25. Zero or one
  // step leaves the value continuous, which also avoids dividing by zero.
  if (numberOfSteps_ > 1)
    fresh = std::round(fresh * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
  if (fresh == value_) return;
  value_ = fresh;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float v) {
  size_ = Mathf::Clamp01(v);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int v) {
  numberOfSteps_ = v < 0 ? 0 : v;
  // Snaps the present value to the new steps, and listeners hear of it if it moved.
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
  // The handle travels only over the track it doesn't cover. Value 0.25 with size 0.2 gives 0.2,
  // so the handle spans 0.2 to 0.4, or 0.6 to 0.8 when reversed.
  const float movement = value_ * (1.0f - size_);
  if (reversed()) {
    SetAnchorsOnAxis(handle, axis(), 1.0f - movement - size_, 1.0f - movement);
  } else {
    SetAnchorsOnAxis(handle, axis(), movement, movement + size_);
  }
}

void Scrollbar::SetFromPointer(const PointerEventData& data) {
  RectTransform* handle = handleRect.get();
  // The handle's anchors are relative to its parent, so the pointer is measured against that same
  // rectangle; the bar's own one serves when there is none.
  const RectTransform* area = handle ? dynamic_cast<const RectTransform*>(handle->parent()) : nullptr;
  if (area == nullptr) area = dynamic_cast<const RectTransform*>(transform());
  float fraction = 0.0f;
  if (!PointerFraction(area, data, axis(), fraction)) return;
  // The handle's centre follows the pointer; its size is the part of the track it cannot leave.
  const float room = 1.0f - size_;
  // With size 0.2, a pointer at 0.1 of the track gives 0 and at 0.5 gives 0.5. Closer to the ends
  // the result leaves 0 to 1, and Set clamps it.
  float v = room > 0.0f ? (fraction - size_ * 0.5f) / room : 0.0f;
  if (reversed()) v = 1.0f - v;
  SetValue(v);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
  if (data.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
  // The base handles selection and the pressed look; the value then jumps to the pointer.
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
