#pragma once
// What display E and the reward card share beyond the family base: the plain-item view (an item
// without a look, drawn from its icon asset on the sprite layer at the layer's origin, its colour on
// the amount label) and an asset's name and description in the variant these two draw.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/text/RichText.h"
#include "tessivane/appearance/LayeredDisplay.h"

namespace tessivane::appearance {

// Draws the item's icon asset (the key as given); false, with nothing drawn, when there is none.
bool DrawPlainItem(LayeredDisplay& display, std::string_view key, const engine::Ref<engine::RichText>& amountLabel);

// The variant text these rows name items by: the store's, lower-cased, or the fixed text when no
// store lives or it holds none, so the name always matches the variant drawn.
std::string RowVariantText();
// The asset's name and description (a variant sprite's by RowVariantText); empty when unset.
std::string RowItemName(const core::LookAsset& asset);
std::string RowItemDescription(const core::LookAsset& asset);

}  // namespace tessivane::appearance
