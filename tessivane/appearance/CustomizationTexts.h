#pragma once
// The customisation screen's log lines and popups of its list loads and trades, which its tests compare.

#include <string_view>

namespace tessivane::appearance {

// Transport failures (followed by the request's error text) and failure replies (followed by the
// reply's message) of each list load.
inline constexpr std::string_view kCatalogueLogPrefix = "Catalogue list: request failed: ";
inline constexpr std::string_view kOwnedLogPrefix = "Owned list: request failed: ";
// A list reply that cannot be read: prefix, the reader's message, separator, the reply text.
inline constexpr std::string_view kListReadErrorPrefix = "Customisation: the item list cannot be read: ";
inline constexpr std::string_view kListReadErrorSeparator = " | reply: ";
// Popups of the list loads.
inline constexpr std::string_view kListNoSessionText = "Please sign in to see the items.";
inline constexpr std::string_view kCatalogueTransportText = "The catalogue cannot be loaded. Please try again.";
inline constexpr std::string_view kOwnedTransportText = "Your items cannot be loaded. Please try again.";
inline constexpr std::string_view kCatalogueReadText = "The catalogue sent by the server cannot be read.";
inline constexpr std::string_view kOwnedReadText = "The list of your items sent by the server cannot be read.";
inline constexpr std::string_view kListDefaultFailureText = "The items cannot be shown right now.";
inline constexpr std::string_view kPreviewNoRigError =
    "Customisation: the preview prefab carries no CharacterRig; the preview is not dressed.";
inline constexpr std::string_view kCardNoDisplayError =
    "Customisation: the card prefab carries no LayeredDisplayD; no cards are made.";
// Trades.
inline constexpr std::string_view kTradeNoSessionText = "Please sign in to buy or sell items.";
inline constexpr std::string_view kPurchaseLogPrefix = "Purchase: request failed: ";
inline constexpr std::string_view kSaleLogPrefix = "Sale: request failed: ";
inline constexpr std::string_view kPurchaseTransportText =
    "The purchase did not reach the server. Please try again.";
inline constexpr std::string_view kSaleTransportText = "The sale did not reach the server. Please try again.";
inline constexpr std::string_view kPurchaseDefaultFailureText = "The purchase could not be made.";
inline constexpr std::string_view kPurchaseSuccessText = "Purchase complete.";

}  // namespace tessivane::appearance
