#pragma once
// What display E and the reward card share beyond the family base: the plain-item view (an item
// without a look, drawn from its icon asset on the sprite layer at the layer's origin, its colour on
// the amount label).

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/text/RichText.h"
#include "tessivane/appearance/LayeredDisplay.h"

namespace tessivane::appearance {

// A plain item is drawn at the layer's origin at this scale in x and y (1 in z).
inline constexpr float kPlainItemScale = 75.0f;

// Draws the item's icon asset (the key as given); false, with nothing drawn, when there is none.
bool DrawPlainItem(LayeredDisplay& display, std::string_view key, const engine::Ref<engine::RichText>& amountLabel);

}  // namespace tessivane::appearance
