#pragma once
// The customisation screen's routes on the sandbox: the catalogue and owned lists, page by page, and
// the two trades, over the document looks_catalogue (sandbox/fixtures/appearance/looks_catalogue.json):
//   {"<catalogue category text>": [{"key", "iconKey", "requiredLevel", "currencyAEnabled",
//                                   "currencyBEnabled", "purchasePrice", "salePrice", "extraValue"},
//                                  ...], ...}
// and the players of core_players (balances statA / statB, owned items in categoryList1..7, in the
// order of the catalogue category texts).
//
// Lists: an unknown category is a success with no entries and one page; a page below 1 is page 1 and
// a page beyond the end is the last page. The owned list is read from the player's document; the list
// the client sends along is not trusted. Trades check everything and change the player's document,
// so the next player-data fetch shows the new balance and amounts. Failures carry a message.

#include <string_view>

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr const char* kLooksCatalogue = "looks_catalogue";
// Entries per list page.
inline constexpr int kLookPageSize = 6;
// A trade moves 1 to this many pieces at once (the quantity picker's purchase bound).
inline constexpr int kLookMaxQuantity = 99;

// Loads the appearance fixtures and registers the routes.
void InstallLookEndpoints(Sandbox& server);

}  // namespace sandbox
