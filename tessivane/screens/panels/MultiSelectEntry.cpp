/*
 * Keeps one slot's selection in step with its two marks and reports clicks through a callback
 * handed over at setup. Setup and SetupEmpty both replace category, callback and sprites and drop
 * the selection, so a slot can be refilled. A click on an empty slot does not select it; it
 * reports an empty category instead.
 */
#include "tessivane/screens/panels/MultiSelectEntry.h"

#include <utility>

namespace tessivane::panels {

using namespace engine;

void MultiSelectEntry::Start() {
  if (button) button->onClick.AddListener(this, &MultiSelectEntry::OnClicked);
}

void MultiSelectEntry::OnDestroy() {
  if (button) button->onClick.RemoveAllListeners();
}

void MultiSelectEntry::Setup(const std::string& category, Ref<Sprite> icon, Ref<Sprite> frame, Toggled callback) {
  entryCategory_ = category;
  empty_ = category.empty();
  toggled_ = std::move(callback);
  if (iconImage) iconImage->SetSprite(std::move(icon));
  if (frameImage) frameImage->SetSprite(std::move(frame));
  selected_ = false;
  UpdateMarks();
}

void MultiSelectEntry::SetupEmpty(Ref<Sprite> sprite, Toggled callback) {
  entryCategory_.clear();
  empty_ = true;
  toggled_ = std::move(callback);
  if (iconImage) iconImage->SetSprite(sprite);
  if (frameImage) frameImage->SetSprite(sprite);
  selected_ = false;
  UpdateMarks();
}

void MultiSelectEntry::OnClicked() {
  if (empty_) {
    if (toggled_) toggled_(std::string(), false);
    return;
  }
  selected_ = !selected_;
  UpdateMarks();
  if (toggled_) toggled_(entryCategory_, selected_);
}

// Changes the marks without calling the callback, so a caller that keeps its own list of selected
// categories must update that too.
void MultiSelectEntry::SetSelected(bool value) {
  selected_ = value;
  UpdateMarks();
}

void MultiSelectEntry::UpdateMarks() {
  if (unselectedMark) unselectedMark->SetActive(!selected_);
  if (selectedMark) selectedMark->SetActive(selected_);
}

void MultiSelectEntry::SetInteractable(bool value) {
  if (button) button->SetInteractable(value);
}

}  // namespace tessivane::panels
