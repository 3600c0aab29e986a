#pragma once
// ChatLogPanel and DropdownSelectionReader: small samples around the input controls. The chat log
// turns each text submitted in its field into a time-stamped line of a scrolling log label; the reader
// shows the values of two dropdowns in a label when asked.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/text/RichText.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RichInputField.h"
#include "engine/ui/Scrollbar.h"

namespace tessivane::samples {

class ChatLogPanel : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RichInputField> entryField;
  engine::Ref<engine::RichText> logLabel;
  engine::Ref<engine::Scrollbar> logScrollbar;

  void OnEnable() override;
  void OnDisable() override;
  // Listener of the field's submit event.
  void AppendEntry(std::string text);

  // The time stamp of a line written at the given local time of day.
  static std::string TimeStamp(int hour, int minute, int second);
};

class DropdownSelectionReader : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RichText> resultLabel;
  engine::Ref<engine::Dropdown> firstDropdown;
  engine::Ref<engine::Dropdown> secondDropdown;

  // Wired in the scene to a button.
  void ShowSelection();

  ENGINE_MESSAGES(DropdownSelectionReader, engine::MonoBehaviour, ENGINE_MESSAGE(ShowSelection))
};

}  // namespace tessivane::samples
