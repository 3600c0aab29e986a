#pragma once
// SelectionPanelBase: what the appearance subsystem's colour swatch picker needs of the character
// creation panel (lists::SelectionPanel), which is built on the appearance pickers and so cannot be
// included from below them. The panel implements it.

#include <string_view>

#include "engine/core/MonoBehaviour.h"

namespace tessivane::lists {

class SelectionPanelBase : public engine::MonoBehaviour {
 public:
  // Takes `name` (a colour's HTML text) as the chosen colour.
  virtual void SetSelectedName(std::string_view name) = 0;
};

}  // namespace tessivane::lists
