#pragma once
// LayeredDisplayE: one row of a server-backed list panel: a look item of one of the seven categories
// or a plain item from its icon asset, each with an amount and a hover tooltip.
//
// Against the catalogue card: it reads the rig's category texts after lower-casing the kind, warns
// about a kind it does not know, sets animators without replaying them, and starts every call with
// the lighter HideLook, so a layer the new item does not use keeps its old content but stays hidden.
// An empty kind counts as an unknown one.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/text/RichText.h"
#include "engine/ui/EventHandlers.h"
#include "tessivane/appearance/LayeredDisplay.h"
#include "tessivane/appearance/LookRecords.h"

namespace tessivane::appearance {

class LayeredDisplayE : public LayeredDisplay,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
 public:
  LayeredDisplayE();

  // The amount, tinted with a plain item's colour.
  engine::Ref<engine::RichText> amountLabel;

  // A plain item: its icon asset (the key as given), the amount and a tooltip from the key.
  void ShowItem(std::string_view key, int amount);
  // A look item of the category the kind names; `record` (may be null) gives the icon key and the
  // tooltip's category, level and extra lines.
  void ApplyLook(std::string_view kind, std::string_view itemKey, int amount, const RewardLook* record);
  // Name, the record's lines, description; `asset` may be null.
  std::string BuildTooltipText(const RewardLook* record, const core::LookAsset* asset) const;

  // Nothing for an empty tooltip text.
  void ShowTooltip() override;
  // The pointer reaches the row through the UI event system, as it does the catalogue card.
  void OnPointerEnter(engine::PointerEventData& eventData) override { ShowTooltip(); }
  void OnPointerExit(engine::PointerEventData& eventData) override { HideTooltip(); }
};

}  // namespace tessivane::appearance
