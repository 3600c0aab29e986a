#pragma once
// SelectionPanel: the character creation screen. So far only what the colour swatch picker needs:
// it keeps the chosen colour text, plus the references to the pickers and the preview's prefab.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "tessivane/screens/shared/SelectionPanelBase.h"

namespace tessivane::appearance {
class AppearanceSelector;
class PairPicker;
class TintSwatchPicker;
}  // namespace tessivane::appearance

namespace tessivane::lists {

class SelectionPanel : public SelectionPanelBase {
 public:
  engine::Ref<appearance::AppearanceSelector> appearanceSelector;
  engine::Ref<appearance::PairPicker> kindPicker;
  engine::Ref<appearance::TintSwatchPicker> colourPicker;
  engine::Prefab characterPrefab;  // the preview character (a CharacterRig and an Animator)
  std::string selectedColour;

  SelectionPanel();

  // Keeps `name` (a colour's HTML text) as the chosen colour and logs it.
  void SetSelectedName(std::string_view name) override;
};

}  // namespace tessivane::lists
