#pragma once
// The entry list's route on the sandbox: a page of one category's battle entries for the session's
// player, over the document lists_entries (sandbox/fixtures/lists/lists_entries.json):
//   {"categories": {"<category key>": [{"key", "requiredLevel", "firstValue", "secondValue",
//                                       "primaryCount", "secondaryCount", "limit", "amount"}, ...]},
//    "starts": {"<user id>": {"<entry key>": starts so far}}}
// An entry is available from its required level on (the player's level in core_players); "limit" -1
// is unlimited, else the entry has limit less the player's starts left (never below 0).
//
// An unknown category, a page size outside 1 to kEntryMaxPageSize or a page that is not a number is
// refused with a message; a page below 1 is page 1 and a page beyond the end is the last page.

#include "sandbox/Sandbox.h"

namespace sandbox {

inline constexpr const char* kListsEntries = "lists_entries";
inline constexpr int kEntryMaxPageSize = 20;

// Loads the list fixtures and registers the route.
void InstallEntryEndpoints(Sandbox& server);

}  // namespace sandbox
