#include "tessivane/screens/lists/SelectionPanel.h"

#include "engine/platform/Debug.h"
#include "tessivane/screens/lists/Constants.h"

namespace tessivane::lists {

SelectionPanel::SelectionPanel() : selectedColour(kSelectionDefaultColour) {}

void SelectionPanel::SetSelectedName(std::string_view name) {
  selectedColour = name;
  engine::Debug::Log(std::string(kSelectionColourLogText) + selectedColour, this);
}

}  // namespace tessivane::lists
