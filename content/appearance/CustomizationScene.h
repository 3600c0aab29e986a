#pragma once
// The customisation scene: the core services (when the run has none yet), a camera that also brings
// pointer events to the world-space catalogue cards, a canvas with the seven category tabs, the two
// mode tabs, the page buttons and label and the quantity picker, fifteen pooled cards in a grid on
// the left and the player's preview character on the right.

#include <string_view>

namespace content::appearance {

inline constexpr std::string_view kCustomizationScene = "Customization";

// Object names the scenario driver and tests find.
inline constexpr std::string_view kCustomizationScreenName = "CustomizationScreen";
inline constexpr std::string_view kCardGridName = "CatalogueCards";

void RegisterCustomizationScene();

}  // namespace content::appearance
