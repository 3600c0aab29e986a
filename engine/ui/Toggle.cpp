/*
 * Holds an on/off state that clicks, submits and code change through Set, where the group's rule
 * is applied before anything is stored. A toggle is registered with its group only while it is
 * active: OnEnable and SetGroup add it, OnDisable takes it out. When it goes on, the group
 * switches the others off directly, without coming back through their Set.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get(); old != nullptr) old->UnregisterToggle(this);
  group_ = group;
  // An inactive toggle only remembers the group here, and OnEnable registers it later.
  if (group != nullptr && IsActive()) {
    group->RegisterToggle(this);
    // A toggle that joins while on wins over the one already on.
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  ToggleGroup* g = group_.get();
  const bool grouped = g != nullptr && g->isActiveAndEnabled() && IsActive();
  // The group keeps one toggle on unless it allows none: switching the only one off does nothing.
  if (grouped && !value && !g->allowSwitchOff) {
    bool anotherOn = false;
    for (Toggle* t : g->ActiveToggles()) anotherOn = anotherOn || t != this;
    if (!anotherOn) return;
  }
  isOn_ = value;
  // Runs after isOn_ is stored, so listeners of the toggles going off already see this one on.
  // Their events come before this toggle's own.
  if (grouped && isOn_) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) {
    Color tint = g->tintColor();
    // Only the alpha changes, and a duration of 0 applies it at once.
    tint.a = isOn_ ? 1.0f : 0.0f;
    g->CrossFadeColor(tint, 0.0f, true, true);
  }
}

void Toggle::InternalToggle() {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  // Out of the group, a disabled toggle no longer counts as the one that is on. Its own state is
  // kept for the next OnEnable.
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

}  // namespace engine
