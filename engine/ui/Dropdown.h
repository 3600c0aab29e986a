#pragma once
// Dropdown: a choice among text options. value is the chosen option's index, or -1 for none, which is
// allowed only while a placeholder is set (and is what an empty option list gives). The caption shows
// the chosen option's text; the placeholder is shown exactly while nothing is chosen. Setting value
// raises onValueChanged when it changes; SetValueWithoutNotify does not.
//
// The pop-up option list is not drawn: Show and Hide only open and close it, and the option is chosen
// through value (the scenario driver and tests choose that way).

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Sprite;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
 public:
  struct OptionData {
    std::string text;
    Ref<Sprite> image;
  };

  UIEvent<int> onValueChanged;
  // A rich-text label or a Text.
  Ref<Behaviour> captionText;
  Ref<Image> captionImage;
  // Shown (enabled) while nothing is chosen.
  Ref<Behaviour> placeholder;
  std::vector<OptionData> options;

  int value() const noexcept { return value_; }
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }

  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& list);
  void RefreshShownValue();

  bool IsExpanded() const { return expanded_; }
  void Show();
  void Hide();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnCancel(BaseEventData& eventData) override;
  void Start() override { RefreshShownValue(); }

 private:
  void Set(int value, bool notify);
  int Clamp(int value) const;

  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace engine
