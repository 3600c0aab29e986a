#pragma once
// The entry list scene: the player cards along the top, four category buttons (two of them open a
// category, two stay off), the paged list of entry rows with its page buttons, the detail area and
// the start button, with the entry catalog and the battle's web client. The row is a prefab.

#include <string_view>

namespace content::lists {

inline constexpr std::string_view kEntryListScene = "EntryList";
inline constexpr std::string_view kEntryRowPrefab = "Lists/EntryRow";

// Object names the scenario driver and tests find.
inline constexpr std::string_view kEntryListCanvasName = "EntryListCanvas";
inline constexpr std::string_view kEntryListScreenName = "EntryListScreen";

void RegisterEntryList();

}  // namespace content::lists
