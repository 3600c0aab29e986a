#pragma once
// LayeredDisplayB: one row of an item list screen: a look item of one of the seven categories or a
// plain item from its icon asset, with a count and a hover tooltip.
//
// Against display E: its lighter reset also disables both animators; it draws nothing at all without
// a player-data store holding a variant text (or without a category); a layer of a known category is
// shown at the default placement even when the item has no asset; the icon is the sprite the record's
// icon name names, untinted; the count label shows only counts above 1; and the tooltip is empty
// without an asset.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/text/RichText.h"
#include "engine/ui/EventHandlers.h"
#include "tessivane/appearance/LayeredDisplay.h"
#include "tessivane/appearance/LookRecords.h"

namespace tessivane::appearance {

class LayeredDisplayB : public LayeredDisplay,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
 public:
  LayeredDisplayB();

  engine::Ref<engine::RichText> countLabel;

  // Also disables both animators; controllers, sprites and masks stay.
  void HideLook() override;
  // A plain item: its icon asset's sprite on the sprite layer (the placement untouched), the count,
  // and a tooltip from the key.
  void ShowItem(std::string_view key, int count);
  // A look item; `record` (may be null) gives the icon name and the tooltip's lines.
  void ApplyLook(std::string_view category, std::string_view itemKey, int count, const ItemListRecord* record);
  // Empty without an asset; else name, the record's lines, description.
  std::string BuildTooltipText(const ItemListRecord* record, const core::LookAsset* asset) const;

  // Nothing for an empty tooltip text.
  void ShowTooltip() override;
  // The pointer reaches the row through the UI event system, as it does the catalogue card.
  void OnPointerEnter(engine::PointerEventData& eventData) override { ShowTooltip(); }
  void OnPointerExit(engine::PointerEventData& eventData) override { HideTooltip(); }

 private:
  // An animated layer drawn from the item's values (the defaults when it has no asset); the animator
  // and the mask change only when it has one, and the mask then always takes the item's mask sprite.
  void DrawAnimated(const AnimatedLayer& layer, const core::LookAsset* asset,
                    const engine::Ref<engine::Sprite>& sprite, engine::Vector3 scale, engine::Vector3 euler,
                    engine::Vector2 position);
  void ShowCount(int count);
};

}  // namespace tessivane::appearance
