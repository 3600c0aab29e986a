#pragma once
// Texts of the entry list screen and its catalogue that the tests compare.

#include <string_view>

namespace tessivane::lists {

// The folder of the entry definitions: the battle loader reads its stages from the same one.
inline constexpr std::string_view kEntryFolder = "Battle/Stages";
// The battle scene, when an entry's definition names none.
inline constexpr std::string_view kEntryDefaultScene = "Battle";
inline constexpr int kEntryPageSize = 4;
// Row and detail numbers; "{}" takes the value in decimal.
inline constexpr std::string_view kEntryNumberFormat = "{}";
// {} the page, {} the page count.
inline constexpr std::string_view kEntryPageFormat = "{} / {}";
inline constexpr std::string_view kEntryAmountPrefix = "Reward: ";
inline constexpr std::string_view kEntryPageLabel = "Entry page";
inline constexpr std::string_view kEntryNoSessionText = "Entry page: no session; nothing sent.";
inline constexpr std::string_view kEntryTransportPrefix = "Entry page: the request failed: ";
inline constexpr std::string_view kEntryRefusedPrefix = "Entry page: the server refused the page: ";
inline constexpr std::string_view kEntryRefusedFallback = "no message";
inline constexpr std::string_view kEntryStartFailedPrefix = "Entry list: the battle did not start: ";
inline constexpr std::string_view kEntryNoLoaderText = "no battle loader";
inline constexpr std::string_view kLinkRemovedText = "The player is no longer linked.";
inline constexpr std::string_view kEntryListFailureText = "Something went wrong. Please try again.";

}  // namespace tessivane::lists
