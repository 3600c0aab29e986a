#pragma once
// The content's colours by role, so screens that show the same thing show it alike.

#include "engine/math/Color.h"

namespace content::palette {

// Opaque faces: what lies behind a panel never shows through it.
inline constexpr engine::Color kPanel{0.1f, 0.12f, 0.16f, 1};
inline constexpr engine::Color kPopupPanel{0.15f, 0.15f, 0.2f, 1};
// The screen beneath a popup, dimmed.
inline constexpr engine::Color kDimmer{0, 0, 0, 0.5f};
// The buttons of the menu and the start-up screens, and those inside panels.
inline constexpr engine::Color kMenuButton{0.25f, 0.27f, 0.32f, 1};
inline constexpr engine::Color kPanelButton{0.35f, 0.35f, 0.45f, 1};
// The box behind a message, dark enough for white text over any screen.
inline constexpr engine::Color kMessageBox{0.08f, 0.08f, 0.1f, 1};

}  // namespace content::palette
