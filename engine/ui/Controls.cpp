// Button, Toggle and ToggleGroup.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace engine {

// ---- Button ----

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

// ---- Toggle ----

void Toggle::SetGroup(ToggleGroup* group) {
  // Leaving the old group first keeps the toggle from being listed in two groups. An inactive
  // toggle only stores the new group here, and OnEnable registers it later.
  if (ToggleGroup* old = group_.get(); old != nullptr) old->UnregisterToggle(this);
  group_ = group;
  if (group != nullptr && IsActive()) {
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  ToggleGroup* g = group_.get();
  // The group's rules bind only while both the group and this toggle are active; otherwise the
  // value changes freely.
  const bool grouped = g != nullptr && g->isActiveAndEnabled() && IsActive();
  // The group keeps one toggle on unless it allows none: switching the only one off does nothing.
  if (grouped && !value && !g->allowSwitchOff) {
    bool anotherOn = false;
    for (Toggle* t : g->ActiveToggles()) anotherOn = anotherOn || t != this;
    if (!anotherOn) return;
  }
  // Stored before anyone is told, so handlers already read the new value. The others in the group
  // go off, with their callbacks, before this toggle raises its own.
  isOn_ = value;
  if (grouped && isOn_) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) {
    // Only the alpha is switched, so the tint keeps its red, green and blue and the graphic stays
    // enabled while hidden.
    Color tint = g->tintColor();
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
    // isOn_ survives being disabled, so a toggle that comes back on takes the group over from
    // whichever was on meanwhile.
    if (isOn_) g->NotifyToggleOn(this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

// ---- ToggleGroup ----

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  for (const Ref<Toggle>& t : toggles_)
    if (t.get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Entries whose toggle no longer exists are swept out in the same pass.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; }),
                 toggles_.end());
}

// Lists the toggles that are on, in the order they registered; whether their objects are active is
// not looked at.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : toggles_)
    if (t && t->isOn()) out.push_back(t.get());
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto active = ActiveToggles();
  return active.empty() ? nullptr : active.front();
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // Iterates over a copy, because a callback may register or unregister toggles and so change
  // toggles_.
  auto toggles = toggles_;
  for (const Ref<Toggle>& t : toggles) {
    if (!t || t.get() == toggle || !t->isOn()) continue;
    // Straight to the field: the group rule must not refuse turning the others off.
    t->isOn_ = false;
    t->ShowGraphic();
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool old = allowSwitchOff;
  // Without this, Set would refuse to switch off the last toggle that is on, and one would always
  // stay lit in an active group.
  allowSwitchOff = true;
  auto toggles = toggles_;
  for (const Ref<Toggle>& t : toggles)
    if (t) sendCallback ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
  allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty() && toggles_.front()) {
    toggles_.front()->SetIsOn(true);
    // SetIsOn tells the group only while both are active, so this call covers the remaining cases.
    NotifyToggleOn(toggles_.front().get());
  }
  // Read again, since the step above and its callbacks may have changed which are on. With B and C
  // on, registered in that order, C goes off.
  auto active = ActiveToggles();
  if (active.size() > 1) {
    // Keep the first that is on; the others go off.
    NotifyToggleOn(active.front());
  }
}

}  // namespace engine
