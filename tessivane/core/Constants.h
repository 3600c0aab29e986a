#pragma once
// The fixed texts several parts of the client core and the modules above it share: scene names, the
// look variant, the rank and second category texts, the hover texts' framing. Each subsystem's own
// texts sit beside it (request/RequestTexts.h, data/DataTexts.h, interface/InterfaceTexts.h,
// system/SystemTexts.h, widgets/WidgetTexts.h, services/ServiceTexts.h, a header that needs them, or
// the .cpp that alone reads them); the names shared with the server are in the *Protocol.h headers.

#include <string_view>

#include "tessivane/core/Protocol.h"

namespace tessivane::core {

// Texts the server shares that the core also uses under these names.
using protocol::kCategoryTexts;
using protocol::kCurrencyCodeA;
using protocol::kCurrencyCodeB;
using protocol::kSessionExpiredMessage;

// --- scenes ---
// The sign-in screen: where the client goes when the session has expired or the server redirects,
// after signing out, and after the updater.
inline constexpr std::string_view kHomeScene = "Home";
inline constexpr std::string_view kExpiredSceneDefault = kHomeScene;
inline constexpr std::string_view kRedirectSceneDefault = kHomeScene;
// Where signing out goes: the sign-in screen, the updater's next scene.
inline constexpr std::string_view kSignOutScene = kHomeScene;
// The persistent services (overlay, session, stores, ...).
inline constexpr std::string_view kServicesScene = "Services";

// The player's look variant that selects the first variant of a look (lower case).
inline constexpr std::string_view kLookVariantFirst = "classic";

// Lists 3 and 4 also answer to a second text, the one the character rig uses.
inline constexpr std::string_view kCategory3SecondText = "halo";
inline constexpr std::string_view kCategory4SecondText = "figure";
// Rank texts of GetStatusText; the rank badge loads a sprite of the same name.
inline constexpr std::string_view kStatusText1 = "Sage";
inline constexpr std::string_view kStatusText2 = "Guardian";
inline constexpr std::string_view kStatusText3 = "Novice";
inline constexpr std::string_view kStatusText4 = "Warden";
inline constexpr std::string_view kStatusText5 = "Seeker";

// Hover texts. The title and the description lead are the look displays' too (their tooltips'
// opening, closing and separator texts): one definition, so an item reads the same everywhere.
inline constexpr std::string_view kTooltipTitleOpen = "<b>";
inline constexpr std::string_view kTooltipTitleClose = "</b>\n";
// The description after a blank line.
inline constexpr std::string_view kTooltipDescriptionLead = "\n\n";

}  // namespace tessivane::core
