/*
 * Drives the look and the click of one list row. Setup fills the labels, stores the callback and
 * resets the look; pointer events and SetSelected then go through Refresh, which derives the three
 * backgrounds from hover and selection. The row does not select itself: a click hands it to the
 * callback, and the owner answers with SetSelected.
 */
#include "tessivane/screens/lists/EntryListItem.h"

#include <utility>

#include "tessivane/core/TextFormat.h"
#include "tessivane/screens/lists/EntryListTexts.h"

namespace tessivane::lists {

void ShowBadge(int primaryCount, int secondaryCount, engine::GameObject* primaryMarker,
               engine::GameObject* secondaryMarker, engine::RichText* label, engine::Color primaryColour,
               engine::Color secondaryColour) {
  // At most one marker is on. Counts of 2 and 5 light the primary marker and show "2"; 0 and 5
  // light the secondary one and show "5".
  if (primaryMarker != nullptr) primaryMarker->SetActive(primaryCount > 0);
  if (secondaryMarker != nullptr) secondaryMarker->SetActive(primaryCount <= 0 && secondaryCount > 0);
  // The markers are already set by now, so a badge without a label still works.
  if (label == nullptr) return;
  if (primaryCount > 0) {
    label->SetText(std::to_string(primaryCount));
    label->SetColor(primaryColour);
  } else if (secondaryCount > 0) {
    label->SetText(std::to_string(secondaryCount));
    label->SetColor(secondaryColour);
  } else {
    label->SetText("");
  }
}

void EntryListItem::Start() {
  if (button) button->onClick.AddListener(this, &EntryListItem::OnClick);
  // The screen may have selected the row before it started.
  Refresh(false, selected);
}

void EntryListItem::Setup(const std::string& entryKey, const std::string& displayName, int firstValue,
                          int secondValue, int primaryCount, int secondaryCount, bool interactable,
                          EntryClicked onClicked) {
  key = entryKey;
  clicked = std::move(onClicked);
  if (nameLabel) nameLabel->SetText(displayName.empty() ? entryKey : displayName);
  if (firstValueLabel) firstValueLabel->SetText(core::FillPlaceholder(kEntryNumberFormat, firstValue));
  if (secondValueLabel) secondValueLabel->SetText(core::FillPlaceholder(kEntryNumberFormat, secondValue));
  ShowBadge(primaryCount, secondaryCount, primaryBadgeMarker.get(), secondaryBadgeMarker.get(), badgeLabel.get(),
            primaryBadgeColour, secondaryBadgeColour);
  if (button) button->SetInteractable(interactable);
  // A row that is filled again must not keep the selection of its former entry.
  selected = false;
  Refresh(false, false);
}

void EntryListItem::Refresh(bool hover, bool isSelected) {
  // Exactly one of the selected and normal backgrounds is on. Hover is added to the normal look
  // and never shows on a selected row.
  if (selectedHighlight) selectedHighlight->SetActive(isSelected);
  if (normalBackground) normalBackground->SetActive(!isSelected);
  if (hoverHighlight) hoverHighlight->SetActive(hover && !isSelected);
}

void EntryListItem::SetSelected(bool isSelected) {
  selected = isSelected;
  // Hover is dropped here even if the pointer is still over the row; it returns with the next
  // pointer enter.
  Refresh(false, isSelected);
}

void EntryListItem::OnClick() {
  // Calling an empty std::function throws, so a click before Setup has to be stopped here.
  if (clicked) clicked(this);
}

void EntryListItem::OnPointerEnter(engine::PointerEventData&) { Refresh(true, selected); }

void EntryListItem::OnPointerExit(engine::PointerEventData&) { Refresh(false, selected); }

}  // namespace tessivane::lists
