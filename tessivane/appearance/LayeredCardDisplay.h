#pragma once
// LayeredCardDisplay: the look operations that the item card (LayeredDisplayA) and the preview card
// (LayeredDisplayC) share. Both draw a look one layer kind at a time, each kind from its own asset
// class, instead of through the family's ApplyLook; both read the rig's category texts. An animated
// item's state is told to play after the update by 0, so its first frame shows from the next frame.

#include <string_view>

#include "engine/ui/EventHandlers.h"
#include "tessivane/appearance/LayeredDisplay.h"

namespace tessivane::appearance {

class LayeredCardDisplay : public LayeredDisplay,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
 public:
  LayeredCardDisplay();

  // Each draws its item when the category's assets hold the key, and does nothing otherwise.
  void ApplyAnimatedLayerA(std::string_view itemKey);
  void ApplyAnimatedLayerB(std::string_view itemKey);
  // The first variant exactly when `variantText` (already lower-cased) is the fixed variant text.
  void ApplyFigure(std::string_view itemKey, std::string_view variantText);

  void OnPointerEnter(engine::PointerEventData&) override { ShowTooltip(); }
  void OnPointerExit(engine::PointerEventData&) override { HideTooltip(); }

 protected:
  static bool IsFirstVariant(std::string_view variantText);
  // The tooltip's name line: the opening text, the name and the closing text; nothing without a name.
  static std::string NameLine(std::string_view name);
  // The tooltip's description line: the separator and the description; nothing without one.
  static std::string DescriptionLine(std::string_view description);
};

}  // namespace tessivane::appearance
