/*
 * Keeps the picked names and their markers in step: each wired button leads to Toggle, the one
 * place here that changes the selection.
 */
#include "tessivane/appearance/PairPicker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "tessivane/appearance/PairPickerTexts.h"
#include "tessivane/core/interface/AppOverlay.h"

namespace tessivane::appearance {

namespace {

void ShowMarker(const PairEntry& entry, bool shown) {
  if (entry.marker) entry.marker->gameObject()->SetActive(shown);
}

}  // namespace

void PairPicker::WireEntries() {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // By index: the listener must not hold a reference into a vector that may grow.
    if (entries[i].button)
      entries[i].button->onClick.AddListener(this, [this, i] {
        // The list may have shrunk since wiring, so the index is checked again.
        if (i < entries.size()) Toggle(entries[i]);
      });
    ShowMarker(entries[i], false);
  }
}

void PairPicker::Toggle(const PairEntry& entry) {
  if (auto found = std::find(selected.begin(), selected.end(), entry.name); found != selected.end()) {
    // Later picks move up: with A and B picked, unpicking A makes B the First().
    selected.erase(found);
    ShowMarker(entry, false);
    return;
  }
  // Tested after the unpick branch, so a full selection can still be reduced.
  if (selected.size() >= kMaxPicked) {
    core::AppOverlay::ShowMessage(kPairPickerLimitText, 0.0f);
    return;
  }
  selected.push_back(entry.name);
  ShowMarker(entry, true);
}

}  // namespace tessivane::appearance
