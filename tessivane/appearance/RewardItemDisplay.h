#pragma once
// RewardItemDisplay: the card of one item a won battle grants: its look by category, its icon, its
// amount and a tooltip with its name, category, amount and description.
//
// Built like display E (the rig's category texts lower-cased, animators set without replay, the
// lighter HideLook); it also folds a few further texts onto animated B and the figure, shows the sprite
// layer as it is for a category it does not know, takes the icon key as an argument, leaves the
// amount label empty below 2, and takes the tooltip's name and description from the asset it drew.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/text/RichText.h"
#include "engine/ui/EventHandlers.h"
#include "tessivane/appearance/LayeredDisplay.h"
#include "tessivane/appearance/LookRecords.h"

namespace tessivane::appearance {

class RewardItemDisplay : public LayeredDisplay,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler {
 public:
  RewardItemDisplay();

  engine::Ref<engine::RichText> amountLabel;

  // The category text lower-cased and folded, then matched against the rig's texts.
  std::optional<LookCategory> MatchCategory(std::string_view text) const override;
  // The card of one reward item. An empty category leaves the card hidden and nothing else set.
  void ApplyLook(std::string_view category, std::string_view itemKey, int amount, std::string_view iconKey);
  // The card of a reward item with the item's look record as the server sent it (the icon key is its
  // part name; none without a record).
  void ApplyLook(std::string_view category, std::string_view itemKey, int amount,
                 const std::optional<RewardLook>& record);
  // A plain item from its icon asset (the key as given), with the amount and FormatItemText's tooltip.
  void ShowItem(std::string_view key, int amount);
  std::string FormatItemText(std::string_view key, int amount) const;
  // Name, category, the amount when above 1, description: each only when present.
  std::string BuildTooltipText(std::string_view name, std::string_view category, std::string_view description,
                               int amount) const;

  // Nothing for an empty tooltip text.
  void ShowTooltip() override;
  // The pointer reaches the row through the UI event system, as it does the catalogue card.
  void OnPointerEnter(engine::PointerEventData& eventData) override { ShowTooltip(); }
  void OnPointerExit(engine::PointerEventData& eventData) override { HideTooltip(); }

  // The lower-cased text with the further texts folded onto their category's text.
  static std::string FoldCategory(std::string_view text);
};

}  // namespace tessivane::appearance
