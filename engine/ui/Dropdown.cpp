/*
 * Keeps the chosen index within the option list and shows the choice through the caption or the
 * placeholder. Setting a value clamps, stores, refreshes and then notifies, whereas editing the
 * list clamps and refreshes without raising onValueChanged.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

int Dropdown::Clamp(int v) const {
  if (options.empty()) return -1;
  // With three options and no placeholder, 7 becomes 2 and -1 becomes 0.
  const int lowest = placeholder ? -1 : 0;
  return std::clamp(v, lowest, static_cast<int>(options.size()) - 1);
}

void Dropdown::Set(int v, bool notify) {
  const int fresh = Clamp(v);
  // Compared after clamping, so asking for 7 while the last option is chosen raises nothing.
  if (fresh == value_) return;
  value_ = fresh;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = -1;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t, {}});
  // After ClearOptions the value is -1: without a placeholder this moves it to the first option,
  // with one it stays at none.
  value_ = Clamp(value_);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& list) {
  options.insert(options.end(), list.begin(), list.end());
  value_ = Clamp(value_);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // The list is public and can shrink without a clamp, so the index is checked before use.
  const bool chosen = value_ >= 0 && value_ < static_cast<int>(options.size());
  if (Behaviour* caption = captionText.get())
    detail::SetLabelText(caption, chosen ? options[static_cast<std::size_t>(value_)].text : "");
  if (Image* image = captionImage.get()) {
    image->SetSprite(chosen ? options[static_cast<std::size_t>(value_)].image : Ref<Sprite>());
    // An image without a sprite would draw as a plain coloured box, so it is disabled instead.
    image->SetEnabled(chosen && image->sprite().alive());
  }
  if (Behaviour* p = placeholder.get()) p->SetEnabled(!chosen);
}

void Dropdown::Show() {
  if (IsActive() && IsInteractable()) expanded_ = true;
}

void Dropdown::Hide() { expanded_ = false; }

void Dropdown::OnPointerClick(PointerEventData& data) {
  if (data.button == PointerEventData::InputButton::Left) Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }

}  // namespace engine
