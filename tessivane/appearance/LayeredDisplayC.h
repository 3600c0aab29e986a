#pragma once
// LayeredDisplayC: the look card of the preview list panel: the look of one wearable item, an icon
// tinted by a colour name, and a tooltip with the item's two numbers. No labels, buttons or canvas.
//
// How it differs from the catalogue card: it lower-cases the category text and knows only the four
// wearable categories (by the rig's text or the catalogue's); items of other categories get no look
// and no name. It needs a player-data store with a variant text: without one it draws nothing and
// keeps its old tooltip.
// The icon's sprite is never set, only its colour, from one colour table for every category; an empty
// colour name is taken from the second data store's entry of the item.

#include <string>
#include <string_view>

#include "tessivane/appearance/LayeredCardDisplay.h"

namespace tessivane::appearance {

class LayeredDisplayC : public LayeredCardDisplay {
 public:
  LayeredDisplayC();

  void Show(std::string_view category, std::string_view itemKey, std::string_view colourName, int firstValue,
            int secondValue);
  void ApplyVariantSprite(std::string_view itemKey, std::string_view variantText);
  using LayeredDisplay::BuildTooltipText;
  std::string BuildTooltipText(std::string_view category, std::string_view itemKey, int firstValue,
                               int secondValue) const;
  // An empty text shows no tooltip.
  void ShowTooltip() override;

  // The colour a name gives in the card's one table (lower-cased first); white when unknown.
  static engine::Color ColourForName(std::string_view colourName);
};

}  // namespace tessivane::appearance
