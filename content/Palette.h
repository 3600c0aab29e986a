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
// A chosen tab, filter or row, dark enough for its white caption; tabs that are not chosen and their hover.
inline constexpr engine::Color kTabSelected{0.55f, 0.45f, 0.2f, 1};
inline constexpr engine::Color kTab{0.25f, 0.25f, 0.32f, 1};
inline constexpr engine::Color kTabHover{0.4f, 0.4f, 0.5f, 1};
// Buttons that agree, take or add, and those that refuse or remove; both carry white captions.
inline constexpr engine::Color kConfirmButton{0.3f, 0.6f, 0.3f, 1};
inline constexpr engine::Color kCancelButton{0.6f, 0.3f, 0.3f, 1};
// The rows of a list, on a panel.
inline constexpr engine::Color kListRow{0.22f, 0.22f, 0.3f, 1};
// A part of a panel set apart from the rest: a detail, a result.
inline constexpr engine::Color kInsetPanel{0.2f, 0.2f, 0.26f, 1};
// A box that asks over a panel: a confirmation, a new name.
inline constexpr engine::Color kDialogBox{0.1f, 0.1f, 0.12f, 1};
// A field the player types in, its text and the hint it shows while empty.
inline constexpr engine::Color kInputField{0.95f, 0.95f, 0.97f, 1};
inline constexpr engine::Color kInputText{0.1f, 0.1f, 0.1f, 1};
inline constexpr engine::Color kInputHint{0.42f, 0.42f, 0.45f, 1};
// A marker that asks for the player's attention: unread mail, a new notice.
inline constexpr engine::Color kNotice{0.9f, 0.25f, 0.2f, 1};
// The filled part of a bar and of a chosen gauge, and the mark under a picked choice.
inline constexpr engine::Color kBarFill{0.85f, 0.68f, 0.25f, 1};
// The box behind a message, dark enough for white text over any screen.
inline constexpr engine::Color kMessageBox{0.08f, 0.08f, 0.1f, 1};

// A card's buttons by what they spend or do, dark enough for white captions and black shadows both.
inline constexpr engine::Color kGoldButton{0.59f, 0.44f, 0.1f, 1};
inline constexpr engine::Color kBlueButton{0.17f, 0.42f, 0.69f, 1};
inline constexpr engine::Color kGreenButton{0.18f, 0.48f, 0.26f, 1};
inline constexpr engine::Color kTextShadow{0.06f, 0.06f, 0.06f, 1};
// The two currencies' marks beside a price: coins and gems.
inline constexpr engine::Color kPrimaryCurrency{0.97f, 0.85f, 0.05f, 1};
inline constexpr engine::Color kSecondaryCurrency{0.09f, 0.98f, 1, 1};
// A row of a list drawn in the world (skills, entries): at rest and under the pointer.
inline constexpr engine::Color kWorldRow{0.2f, 0.22f, 0.27f, 1};
inline constexpr engine::Color kWorldRowHover{0.32f, 0.35f, 0.42f, 1};

}  // namespace content::palette
