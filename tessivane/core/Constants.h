#pragma once
// The fixed texts several parts of the client core and the screens above it share: scene names and the
// look variant. Each subsystem's own texts sit beside it (request/RequestTexts.h, data/DataTexts.h,
// interface/InterfaceTexts.h, system/SystemTexts.h, widgets/WidgetTexts.h, services/ServiceTexts.h, or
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

}  // namespace tessivane::core
