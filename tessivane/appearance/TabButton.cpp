/*
 * Keeps the tab's three look objects in step with `selected` and the pointer, and passes clicks to
 * `Clicked` without selecting the tab itself.
 */
#include "tessivane/appearance/TabButton.h"

namespace tessivane::appearance {

void TabButton::Start() { Refresh(false); }

void TabButton::Refresh(bool hovered) {
  if (selectedObject) selectedObject->SetActive(selected);
  if (hoverObject) hoverObject->SetActive(!selected && hovered);
  if (normalObject) normalObject->SetActive(!selected && !hovered);
}

// A tab deselected under the pointer shows the normal look until the pointer enters again.
void TabButton::SetSelected(bool value) {
  selected = value;
  Refresh(false);
}

void TabButton::OnPointerEnter(engine::PointerEventData&) {
  if (!selected) Refresh(true);
}

void TabButton::OnPointerExit(engine::PointerEventData&) {
  if (!selected) Refresh(false);
}

void TabButton::OnPointerClick(engine::PointerEventData&) { Clicked.Invoke(); }

}  // namespace tessivane::appearance
