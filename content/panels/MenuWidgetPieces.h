#pragma once
// The colours the menu widget prefabs share; their labels, buttons and popup roots come from
// content/CanvasPieces.h.

#include "engine/math/Color.h"

namespace content::panels {

inline const engine::Color kWidgetPanelColour{0.15f, 0.15f, 0.2f, 1};
inline const engine::Color kWidgetButtonColour{0.35f, 0.35f, 0.45f, 1};
inline const engine::Color kWidgetConfirmColour{0.3f, 0.6f, 0.3f, 1};

}  // namespace content::panels
