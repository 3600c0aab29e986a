#pragma once
// The colours the menu widget prefabs share, by the palette's roles; their labels, buttons and popup
// roots come from content/CanvasPieces.h.

#include "content/Palette.h"

namespace content::panels {

inline constexpr engine::Color kWidgetPanelColour = palette::kPopupPanel;
inline constexpr engine::Color kWidgetButtonColour = palette::kPanelButton;
inline constexpr engine::Color kWidgetConfirmColour = palette::kConfirmButton;

}  // namespace content::panels
