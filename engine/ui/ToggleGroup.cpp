/*
 * Keeps the list of member toggles and enforces that at most one is on. Toggles add and remove
 * themselves, and the list holds them through Ref, so entries whose object is gone are skipped or
 * pruned. Registration order matters, because the first entry is the one chosen when a toggle must
 * be on.
 */
#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  // Registering twice is harmless, which OnEnable and SetGroup rely on.
  for (const Ref<Toggle>& t : toggles_)
    if (t.get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; }),
                 toggles_.end());
}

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
  // Iterates over a copy, since a listener may enable or disable toggles and so change toggles_.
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
  // Toggle::Set refuses to switch off the last one on, so the rule is lifted for the loop and
  // restored afterwards.
  allowSwitchOff = true;
  auto toggles = toggles_;
  for (const Ref<Toggle>& t : toggles)
    if (t) sendCallback ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
  allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty() && toggles_.front()) {
    toggles_.front()->SetIsOn(true);
    // SetIsOn informs the group only while both the toggle and the group are active; this call
    // does not depend on that.
    NotifyToggleOn(toggles_.front().get());
  }
  auto active = ActiveToggles();
  // Applies even with allowSwitchOff, which permits none on but not several.
  if (active.size() > 1) {
    // Keep the first that is on; the others go off.
    NotifyToggleOn(active.front());
  }
}

}  // namespace engine
