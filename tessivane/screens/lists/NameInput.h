#pragma once
// NameInput: the character name field of the creation panel. It cuts a typed name to the longest
// allowed length, drops characters a name may not hold (saying so in the message popup) and, when
// editing ends, has the panel check a name that is long enough.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichInputField.h"

namespace tessivane::lists {

class SelectionPanel;

class NameInput : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RichInputField> inputField;
  engine::Ref<SelectionPanel> owner;
  std::string currentName;

  void Start() override;
  void OnDestroy() override;

  void OnNameChanged(std::string text);
  void OnNameEdited(std::string text);
  // A letter or decimal digit of any script, or one of the ten name symbols.
  static bool IsAllowedChar(char32_t c);
};

}  // namespace tessivane::lists
