#pragma once
// Character appearance's wire protocol, shared with the sandbox's routes: the customisation screen's
// two list requests and the two trades. The session field is the core's.

#include <string_view>

#include "tessivane/core/Protocol.h"

namespace tessivane::appearance::protocol {

using core::protocol::kSessionField;

// --- endpoint paths (appended to ApiConfig.baseUrl) ---
inline constexpr std::string_view kCatalogueListPath = "/looks/catalogue";
inline constexpr std::string_view kOwnedListPath = "/looks/owned";
inline constexpr std::string_view kPurchasePath = "/looks/purchase";
inline constexpr std::string_view kSalePath = "/looks/sale";

// --- form fields ---
// The list loads: the category text and the page (decimal, from 1).
inline constexpr std::string_view kCategoryField = "category";
inline constexpr std::string_view kPageField = "page";
// The owned list also sends the player's own items of the category, as a JSON array of the store's
// category entries (the server keeps its own record and need not trust it).
inline constexpr std::string_view kOwnedListField = "ownedList";
// The trades. The item key field is shared with the game's other item requests.
inline constexpr std::string_view kItemKeyField = "itemKey";
inline constexpr std::string_view kQuantityField = "quantity";
inline constexpr std::string_view kCurrencyField = "currency";

// --- JSON members ---
// CatalogueListReply: success, message, pageCount, entries. CatalogueEntry and TradeReply use their
// field names (key, category, iconKey, requiredLevel, ownedCount, currencyAEnabled, currencyBEnabled,
// purchasePrice, salePrice, locked, extraValue; amount).
inline constexpr std::string_view kPageCountMember = "pageCount";
inline constexpr std::string_view kEntriesMember = "entries";
inline constexpr std::string_view kAmountMember = "amount";

}  // namespace tessivane::appearance::protocol
