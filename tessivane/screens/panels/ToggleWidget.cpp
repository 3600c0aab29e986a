/*
 * Shows a tab in one of three looks (normal, hover, selected) and reports clicks with its key and
 * itself. A click does not change the look: Select and Deselect do, so the callback's owner
 * decides which tab is selected. Pointer events change the look only while the tab is unselected.
 */
#include "tessivane/screens/panels/ToggleWidget.h"

#include <utility>

#include "engine/platform/Debug.h"
#include "engine/ui/Button.h"
#include "tessivane/screens/panels/ToggleWidgetTexts.h"

namespace tessivane::panels {

using namespace engine;

void ToggleWidget::ShowStates(bool normal, bool hover, bool selected) {
  if (normalState) normalState->SetActive(normal);
  if (hoverState) hoverState->SetActive(hover);
  if (selectedState) selectedState->SetActive(selected);
}

void ToggleWidget::Setup(std::string tabKey, ClickHandler callback) {
  key = std::move(tabKey);
  clicked = std::move(callback);
  if (auto* button = GetComponent<Button>()) {
    // Removing first leaves one listener after repeated set-ups; otherwise a second Setup would
    // make one click run the callback twice.
    button->onClick.RemoveListener(this, &ToggleWidget::OnClick);
    button->onClick.AddListener(this, &ToggleWidget::OnClick);
  }
  isSelected = false;
  ShowStates(true, false, false);
}

void ToggleWidget::OnClick() {
  Debug::Log(std::string(kToggleClickPrefix) + key, this);
  if (clicked) clicked(key, this);
}

void ToggleWidget::Select() {
  isSelected = true;
  ShowStates(false, false, true);
}

void ToggleWidget::Deselect() {
  isSelected = false;
  ShowStates(true, false, false);
}

void ToggleWidget::OnPointerEnter(PointerEventData& eventData) {
  Debug::Log(std::string(kToggleEnterPrefix) + key, this);
  // Hover replaces the normal look, and isSelected stays false, so leaving the tab restores
  // normal.
  if (!isSelected) ShowStates(false, true, false);
}

void ToggleWidget::OnPointerExit(PointerEventData& eventData) {
  Debug::Log(std::string(kToggleExitPrefix) + key, this);
  if (!isSelected) ShowStates(true, false, false);
}

}  // namespace tessivane::panels
